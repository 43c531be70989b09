#pragma once
// The in-memory form of a record file: an object graph with its class descriptions, independent of
// the ids and record layout of any particular stream. The reader builds one, the writer turns one
// into bytes, and the game's records map themselves to and from it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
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
int PrimitiveWidth(PrimitiveType type);  // bytes in the stream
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

using Value = std::variant<Null, Primitive, std::string, NodeRef>;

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
    uint32_t classIndex = 0;  // Object: into Document::classes
    // Object written in place of its member instead of by reference (enumerations, structs). It
    // is referred to from exactly one place.
    bool inPlace = false;
    PrimitiveType elementType = PrimitiveType::Int32;  // PrimitiveArray
    MemberType element;         // ClassArray: binary type Class or SystemClass with class name
    std::vector<Value> values;  // member values in member order, or array elements
    size_t offset = 0;          // where the reader found it, for messages
};

struct Document {
    std::vector<std::string> libraries;
    std::vector<ClassInfo> classes;
    std::vector<Node> nodes;
    Value root;

    // Building helpers: each returns the index of what it added or found.
    int Library(const std::string& name);
    uint32_t Class(ClassInfo info);  // finds an equal description or adds it
    uint32_t AddNode(Node node);
    const ClassInfo& ClassOf(const Node& node) const { return classes[node.classIndex]; }
};

}  // namespace vornix::records
