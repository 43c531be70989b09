#pragma once
// The in-memory form of a record file: an object graph with its class descriptions, independent of
// the ids and record layout of any particular stream. The reader builds one, the writer turns one
// into bytes, and the game's records map themselves to and from it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vornix::records {

// The format's primitive type codes that record files may hold. Char, Decimal, TimeSpan, DateTime
// and the rest are not used by any record of the game and are rejected by the reader.
enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

bool IsSupportedPrimitive(uint8_t code);
// Bytes in the stream.
constexpr int PrimitiveWidth(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
            return 8;
    }
    return 4;
}
const char* PrimitiveName(PrimitiveType type);
bool PrimitiveFromName(const std::string& name, PrimitiveType* out);

// The format's binary type codes of a member. Object (2) and ObjectArray (5) are not supported.
enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    SystemClass = 3,
    Class = 4,
    StringArray = 6,
    PrimitiveArray = 7,
};

// A primitive value keeps its raw little-endian bits so that a read-then-write gives the same
// bytes.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    uint64_t bits = 0;

    static Primitive Bool(bool v) { return {PrimitiveType::Boolean, v ? 1u : 0u}; }
    static Primitive Int32(int32_t v);
    static Primitive Single(float v);
    bool AsBool() const { return bits != 0; }
    int32_t AsInt32() const;
    float AsSingle() const;
    bool operator==(const Primitive&) const = default;
};

struct NodeRef {
    uint32_t index = 0;  // into Document::nodes
    bool operator==(const NodeRef&) const = default;
};

struct Null {
    bool operator==(const Null&) const = default;
};

enum class ValueKind : uint8_t { Null, Primitive, String, Node };

// A member value or array element. It owns nothing (a string is a range of its document's text, a
// node an index), so a document keeps all its values in one array and reading one allocates
// nothing per value.
struct Value {
    // Node: into Document::nodes; String: where it starts in Document::text; Primitive: the low
    // half of its bits.
    uint32_t index = 0;
    uint32_t upper = 0;  // String: its length in bytes; Primitive: the high half of its bits
    ValueKind kind = ValueKind::Null;
    PrimitiveType primitive = PrimitiveType::Int32;  // Primitive

    Value() = default;
    Value(Null) {}
    Value(Primitive p)
        : index(static_cast<uint32_t>(p.bits)),
          upper(static_cast<uint32_t>(p.bits >> 32)),
          kind(ValueKind::Primitive),
          primitive(p.type) {}
    Value(NodeRef r) : index(r.index), kind(ValueKind::Node) {}

    bool IsNull() const { return kind == ValueKind::Null; }
    bool IsPrimitive() const { return kind == ValueKind::Primitive; }
    bool IsString() const { return kind == ValueKind::String; }
    bool IsNode() const { return kind == ValueKind::Node; }
    Primitive AsPrimitive() const { return {primitive, uint64_t{upper} << 32 | index}; }
    NodeRef AsNode() const { return {index}; }
    bool operator==(const Value&) const = default;
};
static_assert(sizeof(Value) == 12, "a large file holds millions of values");

struct MemberType {
    BinaryType binary = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray
    std::string className;                           // Class and SystemClass
    int library = -1;                                // Class: index into Document::libraries
    bool operator==(const MemberType&) const = default;
};

struct ClassInfo {
    std::string name;  // full name with namespace
    int library = -1;  // index into Document::libraries; -1 for a system class
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
    bool operator==(const ClassInfo&) const = default;
};

enum class NodeKind : uint8_t { Object, PrimitiveArray, StringArray, ClassArray };

struct Node {
    NodeKind kind = NodeKind::Object;
    // Object written in place of its member instead of by reference (enumerations, structs). It
    // is referred to from exactly one place.
    bool inPlace = false;
    PrimitiveType elementType = PrimitiveType::Int32;  // PrimitiveArray
    uint32_t classIndex = 0;                           // Object: into Document::classes
    uint32_t element = 0;  // ClassArray: into Document::elementTypes (Class or SystemClass)
    // Member values in member order, or array elements: Document::values[first, first + count).
    // A primitive array's elements are their bytes in the stream instead, from Document::raw[first]
    // on, PrimitiveWidth(elementType) bytes each.
    uint32_t first = 0;
    uint32_t count = 0;
    uint32_t offset = 0;  // where the reader found it, for messages
};

struct Document {
    std::vector<std::string> libraries;
    std::vector<ClassInfo> classes;
    std::vector<MemberType> elementTypes;  // of arrays of records
    std::vector<Node> nodes;
    std::vector<Value> values;
    std::vector<uint8_t> raw;  // every primitive array's elements
    std::string text;          // every string value's bytes
    Value root;

    // Building helpers: each returns the index of what it added or found.
    int Library(const std::string& name);
    uint32_t Class(ClassInfo info);         // finds an equal description or adds it
    uint32_t ElementType(MemberType type);  // the same for an array's element type
    // Adds the node with `count` null values after every value so far; throws RecordError when
    // the document cannot hold more.
    uint32_t AddNode(Node node, size_t count);
    uint32_t AddNode(Node node, std::span<const Value> nodeValues);
    // Gives node `n`, added before its size was known, `count` null values after every value so
    // far.
    void GiveValues(uint32_t n, size_t count);
    Value AddString(std::string_view s);
    // A primitive array of `count` zero elements; throws RecordError when the document cannot
    // hold more.
    uint32_t AddPrimitiveArray(PrimitiveType type, size_t count, uint32_t offset = 0);
    // The same for primitive array `n`, added before its size was known.
    void GiveElements(uint32_t n, size_t count);

    // An object's or a record or string array's values; empty for a primitive array.
    std::span<Value> Values(const Node& node) {
        if (node.kind == NodeKind::PrimitiveArray) return {};
        return {values.data() + node.first, node.count};
    }
    std::span<const Value> Values(const Node& node) const {
        if (node.kind == NodeKind::PrimitiveArray) return {};
        return {values.data() + node.first, node.count};
    }
    // A primitive array's elements as they are in the stream, and one of them.
    std::span<uint8_t> Raw(const Node& array) {
        return {raw.data() + array.first, size_t{array.count} * PrimitiveWidth(array.elementType)};
    }
    std::span<const uint8_t> Raw(const Node& array) const {
        return {raw.data() + array.first, size_t{array.count} * PrimitiveWidth(array.elementType)};
    }
    Primitive Element(const Node& array, size_t i) const;
    void SetElement(const Node& array, size_t i, Primitive p);
    // A string value's bytes; empty for any other value.
    std::string_view Text(const Value& v) const {
        return v.IsString() ? std::string_view(text).substr(v.index, v.upper) : std::string_view();
    }
    const ClassInfo& ClassOf(const Node& node) const { return classes[node.classIndex]; }
    const MemberType& ElementOf(const Node& node) const { return elementTypes[node.element]; }
};

}  // namespace vornix::records
