/*
 * Stores an object graph in a few flat arrays that refer to each other by index. A node owns a
 * range of values, or of raw bytes for a primitive array, and each range is taken from the end of
 * its array, so earlier ranges never move. Growth can reallocate the arrays, so callers should
 * hold indices rather than pointers, references or spans while adding. Sizes are checked before
 * each range is taken, because positions and counts are kept in 32 bits.
 */
#include "records/Document.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "records/RecordError.h"

namespace vornix::records {

// Takes the raw byte, so a code can be tested before it is cast to PrimitiveType. The cases must
// match that enumeration's values.
bool IsSupportedPrimitive(uint8_t code) {
    switch (code) {
        case 1:
        case 2:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 14:
        case 15:
        case 16:
            return true;
        default:
            return false;
    }
}

namespace {
struct PrimitiveNameEntry {
    PrimitiveType type;
    const char* name;
};
constexpr PrimitiveNameEntry kPrimitiveNames[] = {
    {PrimitiveType::Boolean, "Boolean"}, {PrimitiveType::Byte, "Byte"},
    {PrimitiveType::Double, "Double"},   {PrimitiveType::Int16, "Int16"},
    {PrimitiveType::Int32, "Int32"},     {PrimitiveType::Int64, "Int64"},
    {PrimitiveType::SByte, "SByte"},     {PrimitiveType::Single, "Single"},
    {PrimitiveType::UInt16, "UInt16"},   {PrimitiveType::UInt32, "UInt32"},
    {PrimitiveType::UInt64, "UInt64"},
};
}  // namespace

const char* PrimitiveName(PrimitiveType type) {
    for (const auto& e : kPrimitiveNames)
        if (e.type == type) return e.name;
    return "?";
}

// Leaves out unwritten when the name is unknown.
bool PrimitiveFromName(const std::string& name, PrimitiveType* out) {
    for (const auto& e : kPrimitiveNames) {
        if (name == e.name) {
            *out = e.type;
            return true;
        }
    }
    return false;
}

Primitive Primitive::Int32(int32_t v) {
    // The step through uint32_t keeps a negative number from filling the upper half: -1 becomes
    // 0xFFFFFFFF, the same bits Element builds from four stored bytes, so the two compare equal.
    return {PrimitiveType::Int32, static_cast<uint32_t>(v)};
}

Primitive Primitive::Single(float v) {
    return {PrimitiveType::Single, std::bit_cast<uint32_t>(v)};
}

int32_t Primitive::AsInt32() const {
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

float Primitive::AsSingle() const {
    return std::bit_cast<float>(static_cast<uint32_t>(bits));
}

int Document::Library(const std::string& name) {
    for (size_t i = 0; i < libraries.size(); ++i)
        if (libraries[i] == name) return static_cast<int>(i);
    libraries.push_back(name);
    return static_cast<int>(libraries.size() - 1);
}

// The whole description is compared, members included, so two classes with one name but different
// members get separate entries.
uint32_t Document::Class(ClassInfo info) {
    for (size_t i = 0; i < classes.size(); ++i)
        if (classes[i] == info) return static_cast<uint32_t>(i);
    classes.push_back(std::move(info));
    return static_cast<uint32_t>(classes.size() - 1);
}

uint32_t Document::ElementType(MemberType type) {
    for (size_t i = 0; i < elementTypes.size(); ++i)
        if (elementTypes[i] == type) return static_cast<uint32_t>(i);
    elementTypes.push_back(std::move(type));
    return static_cast<uint32_t>(elementTypes.size() - 1);
}

uint32_t Document::AddNode(Node node, size_t count) {
    if (nodes.size() >= std::numeric_limits<uint32_t>::max())
        throw RecordError("too many objects for one document");
    nodes.push_back(node);
    const auto n = static_cast<uint32_t>(nodes.size() - 1);
    // The node has to be in the array already, since this call writes its first and count there,
    // replacing whatever the caller had set.
    GiveValues(n, count);
    return n;
}

void Document::GiveValues(uint32_t n, size_t count) {
    // Indices are 32 bits; a stream the reader accepts is far below that.
    if (count > std::numeric_limits<uint32_t>::max() - values.size())
        throw RecordError("too many values for one document");
    nodes[n].first = static_cast<uint32_t>(values.size());
    nodes[n].count = static_cast<uint32_t>(count);
    // New values are default-constructed, which makes them null.
    values.resize(values.size() + count);
}

uint32_t Document::AddNode(Node node, std::span<const Value> nodeValues) {
    const uint32_t n = AddNode(node, nodeValues.size());
    // nodeValues must not view this document's own values, because the resize in the call above
    // may have moved them.
    std::copy(nodeValues.begin(), nodeValues.end(), values.begin() + nodes[n].first);
    return n;
}

uint32_t Document::AddPrimitiveArray(PrimitiveType type, size_t count, uint32_t offset) {
    if (nodes.size() >= std::numeric_limits<uint32_t>::max())
        throw RecordError("too many objects for one document");
    Node node;
    node.kind = NodeKind::PrimitiveArray;
    node.elementType = type;
    node.offset = offset;
    nodes.push_back(node);
    const auto n = static_cast<uint32_t>(nodes.size() - 1);
    GiveElements(n, count);
    return n;
}

void Document::GiveElements(uint32_t n, size_t count) {
    const size_t width = static_cast<size_t>(PrimitiveWidth(nodes[n].elementType));
    // Dividing the free space avoids a product that could overflow. With raw empty and 4-byte
    // elements the limit is 4294967295 / 4, or 1073741823 elements.
    if (count > (std::numeric_limits<uint32_t>::max() - raw.size()) / width)
        throw RecordError("too many values for one document");
    nodes[n].first = static_cast<uint32_t>(raw.size());
    nodes[n].count = static_cast<uint32_t>(count);
    raw.resize(raw.size() + count * width);
}

Primitive Document::Element(const Node& array, size_t i) const {
    const int width = PrimitiveWidth(array.elementType);
    const uint8_t* p = raw.data() + array.first + i * static_cast<size_t>(width);
    uint64_t bits = 0;
    // The lowest byte comes first whatever the machine's own order: bytes 2C 01 00 00 give 0x2C +
    // (1 << 8) = 300. The index i is not checked, so it must be below the array's count.
    for (int k = 0; k < width; ++k) bits |= uint64_t{p[k]} << (8 * k);
    return {array.elementType, bits};
}

void Document::SetElement(const Node& array, size_t i, Primitive p) {
    const int width = PrimitiveWidth(array.elementType);
    uint8_t* out = raw.data() + array.first + i * static_cast<size_t>(width);
    // The array's type sets the width and p.type is ignored; higher bits are cut off, so 300 put
    // into a Byte array is stored as 44.
    for (int k = 0; k < width; ++k) out[k] = static_cast<uint8_t>(p.bits >> (8 * k));
}

Value Document::AddString(std::string_view s) {
    if (s.size() > std::numeric_limits<uint32_t>::max() - text.size())
        throw RecordError("too much text for one document");
    Value v;
    v.kind = ValueKind::String;
    // The start has to be taken before the append. Equal strings are not shared; each call adds
    // its own bytes.
    v.index = static_cast<uint32_t>(text.size());
    v.upper = static_cast<uint32_t>(s.size());
    text.append(s);
    return v;
}

}  // namespace vornix::records
