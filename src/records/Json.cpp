/*
 * Turns a record document into JSON text and such text back into a document. Writing walks from
 * the root and sends each value straight to a small printer; a node met again, or nested too deep,
 * becomes {"ref": id}. Reading parses the text into a tree and rebuilds the nodes from it, parking
 * references until the ids are known. Both directions rely on the same field and type names, so a
 * change on one side needs the same change on the other.
 */
#include "records/Json.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <span>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/JsonDepth.h"
#include "records/RecordError.h"

namespace vornix::records {
namespace {

using Json = nlohmann::ordered_json;

// Objects nest in the JSON up to this depth; deeper ones are listed under "objects" and referred
// to by id, so neither the dump nor the JSON printer recurses with the input.
constexpr int kNestLimit = 24;
// JSON given to the encoder may nest no deeper than this.
constexpr int kJsonDepthLimit = 256;

// Gives lower-case hex without leading zeros. 64 bits take at most 16 digits, so the buffer is
// large enough; to_chars writes no terminating zero, so r.ptr marks the end.
std::string Hex(uint64_t bits) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
    return "0x" + std::string(buf, r.ptr);
}

// Floats print as their shortest decimal form when that reads back as the same float; other
// values keep every digit. Values JSON has no number for are strings.
Json SingleToJson(uint32_t bits) {
    const float f = std::bit_cast<float>(bits);
    if (!std::isfinite(f)) {
        // The encoder maps these three names back to exactly these bits. Other NaNs would lose
        // their payload or sign under a name, so 0x7fc00001 goes out as "0x7fc00001".
        if (bits == 0x7f800000u) return "Infinity";
        if (bits == 0xff800000u) return "-Infinity";
        if (bits == 0x7fc00000u) return "NaN";
        return Hex(bits);
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    *r.ptr = '\0';
    // The JSON library prints doubles, so the shortest text is read as one: the float nearest 0.1
    // gives "0.1" and prints as 0.1, where a plain cast would print 0.10000000149011612. It is
    // used only if narrowing it gives the same bits, the same narrowing the encoder does later.
    // Comparing bits also keeps -0 apart from 0.
    const double shortest = std::strtod(buf, nullptr);
    if (std::bit_cast<uint32_t>(static_cast<float>(shortest)) == bits) return shortest;
    return static_cast<double>(f);
}

// Finite doubles go out as numbers, with enough digits to read the same double back. The encoder's
// Number knows the three names and the hex form.
Json DoubleToJson(uint64_t bits) {
    const double d = std::bit_cast<double>(bits);
    if (!std::isfinite(d)) {
        if (bits == 0x7ff0000000000000ull) return "Infinity";
        if (bits == 0xfff0000000000000ull) return "-Infinity";
        if (bits == 0x7ff8000000000000ull) return "NaN";
        return Hex(bits);
    }
    return d;
}

// The value sits in the low bits of p.bits, so each integer case cuts it to its width before
// giving it a sign: an SByte with bits 0xff becomes 255 as uint8_t and then -1 as int8_t.
Json PrimitiveToJson(const Primitive& p) {
    switch (p.type) {
        case PrimitiveType::Boolean:
            return p.bits != 0;
        case PrimitiveType::Byte:
            return static_cast<uint8_t>(p.bits);
        case PrimitiveType::SByte:
            return static_cast<int8_t>(static_cast<uint8_t>(p.bits));
        case PrimitiveType::Int16:
            return static_cast<int16_t>(static_cast<uint16_t>(p.bits));
        case PrimitiveType::UInt16:
            return static_cast<uint16_t>(p.bits);
        case PrimitiveType::Int32:
            return static_cast<int32_t>(static_cast<uint32_t>(p.bits));
        case PrimitiveType::UInt32:
            return static_cast<uint32_t>(p.bits);
        case PrimitiveType::Int64:
            return static_cast<int64_t>(p.bits);
        case PrimitiveType::UInt64:
            return p.bits;
        case PrimitiveType::Single:
            return SingleToJson(static_cast<uint32_t>(p.bits));
        case PrimitiveType::Double:
            return DoubleToJson(p.bits);
    }
    return nullptr;
}

// Gives the forms that the encoder's Type accepts. The presence of "library" is what tells Class
// from SystemClass on the way back, so a system class must be written without it.
Json TypeToJson(const MemberType& t) {
    switch (t.binary) {
        case BinaryType::Primitive:
            return PrimitiveName(t.primitive);
        case BinaryType::String:
            return "String";
        case BinaryType::StringArray:
            return "String[]";
        case BinaryType::PrimitiveArray:
            return std::string(PrimitiveName(t.primitive)) + "[]";
        case BinaryType::Class:
            return Json{{"class", t.className}, {"library", t.library}};
        case BinaryType::SystemClass:
            return Json{{"class", t.className}};
    }
    return nullptr;
}

// Pretty-printed JSON written as it is made, in the layout of nlohmann's dump(2), so that a
// dump needs no more memory than its document, whatever the size of its text.
class JsonOut {
public:
    explicit JsonOut(std::ostream& out) : out_(out) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The next item of the open object is named `key`.
    void Key(std::string_view key) {
        // Item writes the comma, line break and indent that belong before the key. With keyed_ set
        // afterwards, the value's own Item writes nothing and the value stays on the key's line.
        Item();
        out_ << Json(key).dump() << ": ";
        keyed_ = true;
    }
    // A value as a whole (a number, a string, a small object).
    void Put(const Json& value) {
        // Containers with content are taken apart so that their lines get the indent of the place
        // they stand in, which dump() cannot know. Empty ones go through dump() and give {} or [],
        // as Close does.
        if (value.is_structured() && !value.empty()) {
            value.is_object() ? BeginObject() : BeginArray();
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (value.is_object()) Key(it.key());
                Put(*it);
            }
            value.is_object() ? EndObject() : EndArray();
            return;
        }
        Item();
        out_ << value.dump();
    }

private:
    // Before an item: after a key nothing; else a comma after an earlier one, a new line, and
    // the indent.
    void Item() {
        if (keyed_) {
            keyed_ = false;
            return;
        }
        // The outermost value has no container around it and gets neither comma nor indent.
        // Otherwise the flag of the innermost container decides: the first item gets only the line
        // break, the second a comma before it.
        if (open_.empty()) return;
        if (!open_.back()) out_ << ',';
        open_.back() = false;
        out_ << '\n';
        Indent(open_.size());
    }
    void Open(char bracket) {
        Item();
        out_ << bracket;
        open_.push_back(true);
    }
    void Close(char bracket) {
        // Read before the pop, because it decides the layout: an empty container closes on the
        // same line, another puts its bracket on a new line at the indent of the container outside
        // it.
        const bool empty = open_.back();
        open_.pop_back();
        if (!empty) {
            out_ << '\n';
            Indent(open_.size());
        }
        out_ << bracket;
    }
    void Indent(size_t levels) {
        for (size_t i = 0; i < levels; ++i) out_ << "  ";
    }

    std::ostream& out_;
    std::vector<bool> open_;  // per open container: nothing in it yet
    bool keyed_ = false;      // a key was written, its value comes next
};

// Prints each node it reaches in full at one place, its home, and as a reference elsewhere. The
// document is held by reference, so it must outlive the Dumper and stay unchanged during Run.
class Dumper {
public:
    // References are counted before printing starts, since a node is printed at its first use and
    // must show its id there if a second use follows. The root counts as a use, so a root that one
    // of its own members refers to has two.
    Dumper(const Document& doc, std::ostream& out)
        : doc_(doc),
          out_(out),
          ids_(doc.nodes.size(), 0),
          homed_(doc.nodes.size(), false),
          uses_(doc.nodes.size(), 0) {
        // Objects referred to from more than one place carry an id for the later references.
        for (const Value& v : doc.values)
            if (v.IsNode()) ++uses_[v.index];
        if (doc.root.IsNode()) ++uses_[doc.root.index];
    }

    void Run() {
        out_.BeginObject();
        out_.Key("libraries");
        out_.Put(doc_.libraries);
        out_.Key("root");
        PutValue(doc_.root, 0);
        // PutNode can queue more nodes while this list is printed, so the queue is tested again
        // after each one. Each entry restarts at depth 0, and since a node is queued at most once
        // the loop ends.
        if (!deferred_.empty()) {
            out_.Key("objects");
            out_.BeginArray();
            while (!deferred_.empty()) {
                const uint32_t n = deferred_.front();
                deferred_.pop_front();
                PutNode(n, 0);
            }
            out_.EndArray();
        }
        out_.EndObject();
    }

private:
    // Ids are handed out on first demand, counting from 1. The demand may come from a reference or
    // from the node itself; both then print the same number.
    int32_t IdOf(uint32_t n) {
        if (ids_[n] == 0) ids_[n] = ++lastId_;
        return ids_[n];
    }

    void PutRef(uint32_t n) {
        out_.BeginObject();
        out_.Key("ref");
        out_.Put(IdOf(n));
        out_.EndObject();
    }

    void PutValue(const Value& v, int depth) {
        switch (v.kind) {
            case ValueKind::Null:
                out_.Put(nullptr);
                return;
            case ValueKind::Primitive:
                out_.Put(PrimitiveToJson(v.AsPrimitive()));
                return;
            case ValueKind::String:
                out_.Put(std::string(doc_.Text(v)));
                return;
            case ValueKind::Node:
                break;
        }
        const uint32_t n = v.index;
        if (homed_[n]) return PutRef(n);
        // Marked before the node is printed, so that cycles end: a member leading back to a node
        // still being printed finds it marked and prints a reference.
        homed_[n] = true;
        // Depths 0 to 23 nest in place. A node at depth 24 counts as homed but is queued for
        // "objects"; PutRef gives it an id at once, which PutNode later finds in ids_ and prints,
        // even if this is the node's only use.
        if (depth >= kNestLimit) {
            deferred_.push_back(n);
            return PutRef(n);
        }
        PutNode(n, depth);
    }

    void PutNode(uint32_t n, int depth) {
        const Node& node = doc_.nodes[n];
        out_.BeginObject();
        if (uses_[n] > 1 || ids_[n] != 0) {
            out_.Key("id");
            out_.Put(IdOf(n));
        }
        switch (node.kind) {
            case NodeKind::Object: {
                const ClassInfo& info = doc_.ClassOf(node);
                out_.Key("class");
                out_.Put(info.name);
                if (info.library >= 0) {
                    out_.Key("library");
                    out_.Put(info.library);
                }
                if (node.inPlace) {
                    out_.Key("inPlace");
                    out_.Put(true);
                }
                out_.Key("members");
                out_.BeginArray();
                const std::span<const Value> values = doc_.Values(node);
                // Name, type and value with the same index belong to one member, so the node must
                // hold as many values as its class has names. Types are repeated in every object,
                // which lets the encoder read each object without looking at others.
                for (size_t i = 0; i < info.memberNames.size(); ++i) {
                    out_.BeginObject();
                    out_.Key("name");
                    out_.Put(info.memberNames[i]);
                    out_.Key("type");
                    out_.Put(TypeToJson(info.memberTypes[i]));
                    out_.Key("value");
                    PutValue(values[i], depth + 1);
                    out_.EndObject();
                }
                out_.EndArray();
                out_.EndObject();
                return;
            }
            case NodeKind::PrimitiveArray:
                out_.Key("array");
                out_.Put(PrimitiveName(node.elementType));
                break;
            case NodeKind::StringArray:
                out_.Key("array");
                out_.Put("String");
                break;
            case NodeKind::ClassArray:
                out_.Key("array");
                out_.Put(TypeToJson(doc_.ElementOf(node)));
                break;
        }
        out_.Key("items");
        out_.BeginArray();
        // Primitive elements are not Values and are fetched one by one with Element. Elements that
        // are Values may be nodes, so they go through PutValue one level deeper.
        if (node.kind == NodeKind::PrimitiveArray) {
            for (size_t i = 0; i < node.count; ++i)
                out_.Put(PrimitiveToJson(doc_.Element(node, i)));
        }
        for (const Value& v : doc_.Values(node)) PutValue(v, depth + 1);
        out_.EndArray();
        out_.EndObject();
    }

    const Document& doc_;
    JsonOut out_;
    // By node index; 0 means no id has been given yet.
    std::vector<int32_t> ids_;
    // By node index: printed in full, being printed, or waiting in deferred_.
    std::vector<bool> homed_;
    std::vector<uint32_t> uses_;
    std::deque<uint32_t> deferred_;
    int32_t lastId_ = 0;
};

// ---- Encoding ---------------------------------------------------------------------------------

class Encoder {
public:
    // Libraries come first, because Library checks indexes against them. The root and "objects"
    // then make the nodes and collect ids, and references are filled in last, so they may point
    // forward. The document is moved out at the end, so an Encoder serves one call.
    Document Run(const Json& j) {
        if (!j.is_object()) Fail("the top level", "an object with \"libraries\" and \"root\"");
        const Json* libraries = Field(j, "libraries", "the top level");
        if (!libraries->is_array()) Fail("libraries", "an array of library names");
        for (const Json& l : *libraries) {
            if (!l.is_string()) Fail("libraries", "an array of library names");
            doc_.libraries.push_back(l.get<std::string>());
        }
        const Json* root = Field(j, "root", "the top level");
        Value rootValue;
        if (root->is_null()) {
            rootValue = Null{};
        } else if (root->is_object()) {
            // If the root is itself {"ref": id}, this returns null and leaves a pending entry
            // whose node is kRootSlot, which the last loop uses to set rootValue.
            rootValue = Object(*root, "root", 0, kRootSlot, 0);
        } else {
            Fail("root", "an object, an array or null");
        }
        if (j.contains("objects")) {
            const Json& objects = j["objects"];
            if (!objects.is_array()) Fail("objects", "an array");
            for (size_t i = 0; i < objects.size(); ++i) {
                const std::string where = "objects[" + std::to_string(i) + "]";
                // No value holds these entries directly, so without an id nothing could refer to
                // them. The value Object returns is dropped.
                if (!objects[i].is_object() || !objects[i].contains("id"))
                    Fail(where, "an object with an id");
                Object(objects[i], where, 0, kRootSlot, 0);
            }
        }
        // The target slot is found again by node and slot number, as the storage may have moved
        // while nodes were added. It holds null until now.
        for (const Pending& p : pending_) {
            auto it = ids_.find(p.id);
            if (it == ids_.end())
                throw RecordError(p.where + ": reference to id " + std::to_string(p.id) +
                                  ", which no object has");
            if (p.node == kRootSlot)
                rootValue = NodeRef{it->second};
            else
                doc_.Values(doc_.nodes[p.node])[p.slot] = NodeRef{it->second};
        }
        doc_.root = rootValue;
        return std::move(doc_);
    }

private:
    // Marks the root in place of a node index, so real node indexes must stay below it.
    static constexpr uint32_t kRootSlot = std::numeric_limits<uint32_t>::max();

    struct Pending {
        int64_t id;
        uint32_t node;
        uint32_t slot;
        std::string where;
    };

    [[noreturn]] static void Fail(const std::string& where, const std::string& expected) {
        throw RecordError(where + ": expected " + expected);
    }

    // The pointer leads into j and is good only while the parsed JSON lives. A missing field
    // throws, so callers need no null test.
    static const Json* Field(const Json& j, const char* name, const std::string& where) {
        auto it = j.find(name);
        if (it == j.end()) Fail(where, std::string("a field \"") + name + "\"");
        return &*it;
    }

    int Library(const Json& j, const std::string& where) {
        // Numbers of 2^63 and above are kept as unsigned and turn negative when read as int64_t,
        // so the test against 0 refuses them too.
        if (!j.is_number_integer() || j.get<int64_t>() < 0 ||
            j.get<int64_t>() >= static_cast<int64_t>(doc_.libraries.size()))
            Fail(where, "the index of a library in \"libraries\"");
        return static_cast<int>(j.get<int64_t>());
    }

    MemberType Type(const Json& j, const std::string& where) {
        MemberType t;
        if (j.is_string()) {
            std::string name = j.get<std::string>();
            if (name == "String") {
                t.binary = BinaryType::String;
            } else if (name == "String[]") {
                t.binary = BinaryType::StringArray;
            } else {
                // Something must stand before the brackets: "X[]" is cut to "X" and looked up as a
                // primitive name, while a bare "[]" is looked up as it is. "String[]" was dealt
                // with before this point.
                const bool array = name.size() > 2 && name.ends_with("[]");
                if (array) name.resize(name.size() - 2);
                if (!PrimitiveFromName(name, &t.primitive))
                    Fail(where,
                         "a type: a primitive name, \"String\", \"String[]\", a primitive "
                         "name with \"[]\" or {\"class\": ...}");
                t.binary = array ? BinaryType::PrimitiveArray : BinaryType::Primitive;
            }
            return t;
        }
        if (!j.is_object() || !j.contains("class") || !j["class"].is_string())
            Fail(where, "a type");
        t.className = j["class"].get<std::string>();
        if (j.contains("library")) {
            t.binary = BinaryType::Class;
            t.library = Library(j["library"], where + ".library");
        } else {
            t.binary = BinaryType::SystemClass;
        }
        return t;
    }

    // Converts one JSON value to a primitive's bits and refuses what the type cannot hold. Signed
    // integers come back from the helper as 64-bit two's complement and are masked to their width:
    // -1 as an SByte is 0xffffffffffffffff and becomes 0xff, which PrimitiveToJson reads as -1.
    Primitive Number(const Json& j, PrimitiveType type, const std::string& where) {
        const char* name = PrimitiveName(type);
        auto integer = [&](int64_t lo, uint64_t hi) -> uint64_t {
            // Parsed integers without a minus sign are unsigned, so the upper bound is enough
            // here; each range passed in starts at 0 or below. A number written with a fraction,
            // such as 1.0, is no integer and is refused.
            if (j.is_number_unsigned()) {
                const uint64_t v = j.get<uint64_t>();
                if (v > hi) Fail(where, std::string("a ") + name + " in range");
                return v;
            }
            if (!j.is_number_integer()) Fail(where, std::string("a ") + name);
            const int64_t v = j.get<int64_t>();
            if (v < lo || (v > 0 && static_cast<uint64_t>(v) > hi))
                Fail(where, std::string("a ") + name + " in range");
            return static_cast<uint64_t>(v);
        };
        auto special = [&](uint64_t inf, uint64_t ninf, uint64_t nan, uint64_t& bits) {
            const std::string s = j.get<std::string>();
            if (s == "Infinity")
                bits = inf;
            else if (s == "-Infinity")
                bits = ninf;
            else if (s == "NaN")
                bits = nan;
            else if (s.starts_with("0x")) {
                // from_chars takes no "0x", so parsing starts behind it, and it must use up the
                // whole text: "0x" alone, "0x12g" and more than 64 bits all fail. Finite values
                // may be written this way too, such as "0x3f800000" for the Single 1.
                auto r = std::from_chars(s.data() + 2, s.data() + s.size(), bits, 16);
                if (r.ec != std::errc() || r.ptr != s.data() + s.size())
                    Fail(where, "a number, \"NaN\", \"Infinity\", \"-Infinity\" or hex bits");
            } else {
                Fail(where, "a number, \"NaN\", \"Infinity\", \"-Infinity\" or hex bits");
            }
        };
        const auto mask = [](uint64_t v, int bytes) {
            // Shifting a 64-bit value by 64 is undefined, so 8 bytes pass through unchanged. For 2
            // bytes the mask is 0xffff.
            return bytes == 8 ? v : v & ((uint64_t{1} << (8 * bytes)) - 1);
        };
        switch (type) {
            case PrimitiveType::Boolean:
                if (!j.is_boolean()) Fail(where, "true or false");
                return Primitive::Bool(j.get<bool>());
            case PrimitiveType::Byte:
                return {type, integer(0, 0xff)};
            case PrimitiveType::SByte:
                return {type, mask(integer(-128, 127), 1)};
            case PrimitiveType::Int16:
                return {type, mask(integer(-32768, 32767), 2)};
            case PrimitiveType::UInt16:
                return {type, integer(0, 0xffff)};
            case PrimitiveType::Int32:
                return {type, mask(integer(std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()),
                                   4)};
            case PrimitiveType::UInt32:
                return {type, integer(0, 0xffffffffu)};
            case PrimitiveType::Int64:
                return {type, integer(std::numeric_limits<int64_t>::min(),
                                      std::numeric_limits<int64_t>::max())};
            case PrimitiveType::UInt64:
                return {type, integer(0, std::numeric_limits<uint64_t>::max())};
            case PrimitiveType::Single: {
                uint64_t bits = 0;
                if (j.is_string()) {
                    special(0x7f800000u, 0xff800000u, 0x7fc00000u, bits);
                    if (bits > 0xffffffffu) Fail(where, "32-bit hex bits");
                } else if (j.is_number()) {
                    // This is the narrowing that SingleToJson tested, so a finite Single it
                    // printed comes back with the same bits.
                    bits = std::bit_cast<uint32_t>(static_cast<float>(j.get<double>()));
                } else {
                    Fail(where, "a Single");
                }
                return {type, bits};
            }
            case PrimitiveType::Double: {
                uint64_t bits = 0;
                if (j.is_string())
                    special(0x7ff0000000000000ull, 0xfff0000000000000ull, 0x7ff8000000000000ull,
                            bits);
                else if (j.is_number())
                    bits = std::bit_cast<uint64_t>(j.get<double>());
                else
                    Fail(where, "a Double");
                return {type, bits};
            }
        }
        Fail(where, "a value");
    }

    // Converts a value; `node`/`slot` say where a reference must go when it is resolved later.
    Value ValueOf(const Json& j, const MemberType& type, const std::string& where, int depth,
                  uint32_t node, uint32_t slot) {
        // Primitives are handled before the null test, because null is no value for them and
        // Number refuses it.
        if (type.binary == BinaryType::Primitive) return Number(j, type.primitive, where);
        if (j.is_null()) return Null{};
        if (type.binary == BinaryType::String) {
            if (!j.is_string()) Fail(where, "a string or null");
            return doc_.AddString(j.get<std::string>());
        }
        if (!j.is_object()) Fail(where, "an object, an array, a reference or null");
        return Object(j, where, depth, node, slot);
    }

    // An object, an array, or {"ref": id}.
    Value Object(const Json& j, const std::string& where, int depth, uint32_t parent,
                 uint32_t slot) {
        // Object and ValueOf call each other for every level of nesting, so this limit bounds the
        // use of the stack.
        if (depth > kJsonDepthLimit) throw RecordError(where + ": nested too deeply");
        if (j.contains("ref")) {
            const Json& id = j["ref"];
            if (!id.is_number_integer()) Fail(where + ".ref", "an integer id");
            pending_.push_back({id.get<int64_t>(), parent, slot, where});
            return Null{};  // filled in once every id is known
        }
        Node node;
        const bool isArray = j.contains("array");
        if (!isArray && !j.contains("class"))
            Fail(where, "an object with \"class\", an array with \"array\" or {\"ref\": id}");
        // The node takes its place before its contents are read, so the id can be recorded with
        // its index and a parent comes before the nodes inside it. The blank node is overwritten
        // once its fields are known.
        const uint32_t n = doc_.AddNode(Node{}, 0);
        if (j.contains("id")) {
            const Json& id = j["id"];
            if (!id.is_number_integer()) Fail(where + ".id", "an integer id");
            if (!ids_.emplace(id.get<int64_t>(), n).second)
                throw RecordError(where + ": id " + std::to_string(id.get<int64_t>()) +
                                  " is given to two objects");
        }
        if (isArray) {
            const MemberType element = Type(j["array"], where + ".array");
            const Json* items = Field(j, "items", where);
            if (!items->is_array()) Fail(where + ".items", "an array");
            MemberType itemType;
            switch (element.binary) {
                case BinaryType::Primitive:
                    node.kind = NodeKind::PrimitiveArray;
                    node.elementType = element.primitive;
                    itemType = element;
                    break;
                case BinaryType::String:
                    node.kind = NodeKind::StringArray;
                    itemType = element;
                    break;
                case BinaryType::Class:
                case BinaryType::SystemClass:
                    node.kind = NodeKind::ClassArray;
                    node.element = doc_.ElementType(element);
                    itemType = element;
                    break;
                default:
                    Fail(where + ".array", "a primitive name, \"String\" or {\"class\": ...}");
            }
            if (node.kind == NodeKind::PrimitiveArray) {
                // The node is copied in before GiveElements sets up its storage; a copy made
                // afterwards would overwrite what the node records about that storage. GiveValues
                // needs the same order.
                doc_.nodes[n] = node;
                doc_.GiveElements(n, items->size());
                for (size_t i = 0; i < items->size(); ++i)
                    doc_.SetElement(doc_.nodes[n], i,
                                    Number((*items)[i], node.elementType,
                                           where + ".items[" + std::to_string(i) + "]"));
                return NodeRef{n};
            }
            doc_.nodes[n] = node;
            doc_.GiveValues(n, items->size());
            for (size_t i = 0; i < items->size(); ++i) {
                // The value is made first and the slot looked up afterwards, since nested objects
                // add nodes and values and may move the storage. A reference leaves null here, and
                // its pending entry names the same n and i.
                const Value v =
                    ValueOf((*items)[i], itemType, where + ".items[" + std::to_string(i) + "]",
                            depth + 1, n, static_cast<uint32_t>(i));
                doc_.Values(doc_.nodes[n])[i] = v;
            }
            return NodeRef{n};
        }
        ClassInfo info;
        if (!j["class"].is_string()) Fail(where + ".class", "a class name");
        info.name = j["class"].get<std::string>();
        info.library = j.contains("library") ? Library(j["library"], where + ".library") : -1;
        node.kind = NodeKind::Object;
        if (j.contains("inPlace")) {
            if (!j["inPlace"].is_boolean()) Fail(where + ".inPlace", "true or false");
            node.inPlace = j["inPlace"].get<bool>();
        }
        const Json* members = Field(j, "members", where);
        if (!members->is_array()) Fail(where + ".members", "an array");
        // Points into the parsed JSON, which outlives the encoder. The values wait here until the
        // member count, which GiveValues needs, and each member's type are known.
        std::vector<const Json*> values;
        for (size_t i = 0; i < members->size(); ++i) {
            const std::string at = where + ".members[" + std::to_string(i) + "]";
            const Json& m = (*members)[i];
            if (!m.is_object()) Fail(at, "{\"name\": ..., \"type\": ..., \"value\": ...}");
            const Json* name = Field(m, "name", at);
            if (!name->is_string()) Fail(at + ".name", "a member name");
            for (const std::string& earlier : info.memberNames)
                if (earlier == name->get<std::string>())
                    throw RecordError(at + ": member " + earlier + " appears twice");
            info.memberNames.push_back(name->get<std::string>());
            info.memberTypes.push_back(Type(*Field(m, "type", at), at + ".type"));
            values.push_back(Field(m, "value", at));
        }
        doc_.nodes[n] = node;
        // Room for all values of this object is set aside before a nested object asks for its own,
        // so they lie side by side and slot i is member i.
        doc_.GiveValues(n, values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            const Value v =
                ValueOf(*values[i], info.memberTypes[i], where + "." + info.memberNames[i],
                        depth + 1, n, static_cast<uint32_t>(i));
            doc_.Values(doc_.nodes[n])[i] = v;
        }
        // Done last because the loop above still reads info, which is moved away here.
        doc_.nodes[n].classIndex = doc_.Class(std::move(info));
        return NodeRef{n};
    }

    Document doc_;
    std::unordered_map<int64_t, uint32_t> ids_;
    std::vector<Pending> pending_;
};

}  // namespace

void WriteDocumentJson(const Document& doc, std::ostream& out) {
    Dumper(doc, out).Run();
    out << '\n';
}

std::string DocumentToJson(const Document& doc) {
    std::ostringstream out;
    WriteDocumentJson(doc, out);
    return std::move(out).str();
}

// The parsed tree must live until Run returns, as the encoder keeps pointers into it. A nested
// object costs the object itself, its "members" array and the member entry, so the parser's limit
// is 3 * 256 + 8 = 776 levels.
Document JsonToDocument(const std::string& text) {
    std::string error;
    // Three JSON levels per object level, so that the encoder's own limit is the one met.
    const auto j = engine::ParseJson<Json>(text, &error, 3 * kJsonDepthLimit + 8);
    if (!j) throw RecordError("the JSON cannot be parsed: " + error);
    // Exceptions from the JSON library are turned into RecordError here, while those the encoder
    // throws itself pass through with the place they name.
    try {
        return Encoder().Run(*j);
    } catch (const Json::exception& e) {
        throw RecordError(std::string("the JSON does not fit: ") + e.what());
    }
}

}  // namespace vornix::records
