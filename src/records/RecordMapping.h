#pragma once
// Helpers for the game's records to turn themselves into a document and back. Reading goes by
// member name: a member the file lacks keeps its default, one the game does not know is ignored,
// and a member of the wrong kind is an error naming the record and member.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/Document.h"

namespace vornix::records {

// "Vornix, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null": the library of every record.
const std::string& GameLibrary();

// ---- Building ------------------------------------------------------------------------------

// A member's value as a record gives it; a string is copied into the document's text when the
// object is added.
struct MemberValue {
    MemberValue(Value v) : value(v) {}
    MemberValue(Null) {}
    MemberValue(Primitive p) : value(p) {}
    MemberValue(NodeRef r) : value(r) {}
    MemberValue(std::string s) : text(std::move(s)), isText(true) {}

    Value value;
    std::string text;
    bool isText = false;
};

struct Member {
    std::string name;
    MemberType type;
    MemberValue value;
};

MemberType Int32Type();
MemberType SingleType();
MemberType BoolType();
MemberType StringType();
MemberType ClassType(Document& doc, const std::string& className);  // in the game's library
MemberType PrimitiveArrayType(PrimitiveType element);

// Adds an object of a game class and returns a reference to it.
Value AddObject(Document& doc, const std::string& className, std::vector<Member> members,
                bool inPlace = false);
// An enumeration value: an in-place object with the single member "value__".
Value AddEnum(Document& doc, const std::string& enumName, int32_t value);
Value AddInt32Array(Document& doc, std::span<const int32_t> values);
Value AddSingleArray(Document& doc, std::span<const float> values);
Value AddStringArray(Document& doc, std::span<const std::optional<std::string>> values);
// Elements are references to objects (or null), element class in the game's library.
Value AddObjectArray(Document& doc, const std::string& elementClass, std::vector<Value> elements);

// ---- Reading -------------------------------------------------------------------------------

class MappingReader;
class ObjectArray;

// One object of a game class inside a document being read.
class ObjectView {
public:
    const std::string& ClassName() const;

    // Each sets `out` when the member is present, leaves it when absent, throws when present with
    // the wrong kind. A null string reads as empty, a null array as empty.
    void Get(std::string_view member, bool& out) const;
    void Get(std::string_view member, int32_t& out) const;
    void Get(std::string_view member, float& out) const;
    void Get(std::string_view member, std::string& out) const;
    void Get(std::string_view member, std::vector<int32_t>& out) const;
    void Get(std::string_view member, std::array<float, 3>& out) const;  // a colour array
    void Get(std::string_view member, std::vector<std::optional<std::string>>& out) const;
    // An enumeration member of the named enumeration.
    void GetEnum(std::string_view member, const std::string& enumName, int32_t& out) const;
    // An array of enumeration values.
    void GetEnumArray(std::string_view member, const std::string& enumName,
                      std::vector<int32_t>& out) const;
    // A nested object: absent or null give nullopt.
    std::optional<ObjectView> GetObject(std::string_view member,
                                        const std::string& className) const;
    // An array of objects, whose elements may be null: nullopt when absent, empty when null.
    std::optional<std::vector<std::optional<ObjectView>>> GetObjectArray(
        std::string_view member, const std::string& elementClass) const;
    // The same without a list of views: each element is checked when it is taken.
    std::optional<ObjectArray> GetObjects(std::string_view member,
                                          const std::string& elementClass) const;

private:
    friend class MappingReader;
    friend class ObjectArray;
    ObjectView(MappingReader& reader, const Node& node) : reader_(&reader), node_(&node) {}
    const Value* Find(std::string_view member, const MemberType** type) const;
    [[noreturn]] void Wrong(std::string_view member, const char* expected) const;
    const Node* Array(std::string_view member, NodeKind kind, const char* expected) const;

    MappingReader* reader_;
    const Node* node_;
    mutable size_t next_ = 0;  // where Find looks first
};

// The elements of an array of objects in a document being read.
class ObjectArray {
public:
    size_t Size() const { return elements_.size(); }
    // Nullopt for a null element; throws for an element of another class or one also used
    // elsewhere. Take each element once.
    std::optional<ObjectView> At(size_t i) const;

private:
    friend class ObjectView;
    ObjectArray(MappingReader& reader, std::span<const Value> elements, std::string elementClass,
                std::string where)
        : reader_(&reader),
          elements_(elements),
          elementClass_(std::move(elementClass)),
          where_(std::move(where)) {}

    MappingReader* reader_;
    std::span<const Value> elements_;
    std::string elementClass_;
    std::string where_;
};

class MappingReader {
public:
    explicit MappingReader(const Document& doc) : doc_(doc), visited_(doc.nodes.size(), false) {}
    explicit MappingReader(Document&&) = delete;  // it keeps a reference

    // The root as an object of the class, nullopt for a null root; a root of another class (or
    // from another library) is a type mismatch error.
    std::optional<ObjectView> Root(const std::string& className);

private:
    friend class ObjectView;
    friend class ObjectArray;
    // Each object is read once: the game's records never share objects, and reading a shared one
    // again and again would let a small file grow without bound in memory.
    const Node& Visit(const Value& v, const std::string& className, const std::string& where);
    int32_t EnumValue(const Node& node, const std::string& enumName, const std::string& where);
    bool FromGameLibrary(const ClassInfo& info);

    const Document& doc_;
    int gameLibrary_ = -1;  // the index of the game's library, once one class named it
    std::vector<bool> visited_;
};

}  // namespace vornix::records
