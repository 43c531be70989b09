/*
 * Turns a Document into the bytes of a record stream. Run first checks value ranges and
 * references, then writes the header and works through queue_ from the root: writing a node gives
 * ids to the nodes it refers to and queues those met for the first time, so they follow in the
 * order met. In-place objects are the exception, written inside their parent by way of a stack in
 * WriteNode. Objects, strings and libraries share counter_, so the order of the calls decides the
 * ids, and moving one changes the output.
 */
#include "records/Writer.h"

#include <deque>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "records/RecordError.h"
#include "records/RecordKind.h"

namespace vornix::records {
namespace {

class Writer {
public:
    // Keeps a reference to the document, which must outlive the writer and stay unchanged, as the
    // string keys are views into its text.
    explicit Writer(const Document& doc)
        : doc_(doc),
          nodeIds_(doc.nodes.size(), 0),
          libraryIds_(doc.libraries.size(), 0),
          classIds_(doc.classes.size(), 0) {}

    engine::Bytes Run() {
        // WriteNode indexes the values without checking their range again, so this has to come
        // first.
        CheckValues();
        const bool hasRoot = doc_.root.IsNode();
        if (!hasRoot && !doc_.root.IsNull())
            throw RecordError("the root must be an object, an array or null");
        // Header: root id, header id -1, version 1.0.
        U8(kHeader);
        // The root's id is stated before it is given out: IdOfNode(root) is the first call to draw
        // from counter_, which starts at 1. Anything numbered earlier would make the header wrong.
        I32(hasRoot ? 1 : 0);
        I32(-1);
        I32(1);
        I32(0);
        if (!hasRoot) {
            U8(kNull);
        } else {
            const uint32_t root = CheckNode(doc_.root.index);
            if (doc_.nodes[root].inPlace)
                throw RecordError("the root cannot be an in-place object");
            IdOfNode(root);
            // A node is queued once, when it gets its id, so shared and circular references do not
            // keep this loop going.
            while (!queue_.empty()) {
                const uint32_t n = queue_.front();
                queue_.pop_front();
                WriteNode(n);
            }
        }
        U8(kEnd);
        return std::move(out_);
    }

private:
    // Every node's values and every string lie in the document. An in-place object is written
    // where it is referred to, so it must be referred to once.
    void CheckValues() const {
        std::vector<uint8_t> uses(doc_.nodes.size(), 0);
        auto count = [&](const Value& v) {
            // For a string, index is the start and upper the length. The start is tested first, so
            // the subtraction cannot wrap below zero.
            if (v.IsString() &&
                (v.index > doc_.text.size() || v.upper > doc_.text.size() - v.index))
                throw RecordError("a string outside the document's text");
            if (v.IsNode()) {
                const uint32_t i = CheckNode(v.index);
                // One reference per in-place object also means that a ring of them cannot be
                // reached from outside, so the stack in WriteNode comes to an end.
                if (doc_.nodes[i].inPlace && ++uses[i] > 1)
                    throw RecordError("in-place object " + std::to_string(i) +
                                      " is referred to more than once");
            }
        };
        count(doc_.root);
        for (const Node& node : doc_.nodes) {
            const bool raw = node.kind == NodeKind::PrimitiveArray;
            const size_t stored = raw ? doc_.raw.size() : doc_.values.size();
            const size_t width = raw ? static_cast<size_t>(PrimitiveWidth(node.elementType)) : 1;
            // Dividing the room left avoids an overflow in count times width: with 40 raw bytes,
            // first 8 and width 4, up to 8 elements fit.
            if (node.first > stored || node.count > (stored - node.first) / width)
                throw RecordError("a node's values outside the document");
            if (node.kind == NodeKind::ClassArray && node.element >= doc_.elementTypes.size())
                throw RecordError("an array's element type is not in the document");
            for (const Value& v : doc_.Values(node)) count(v);
        }
    }

    uint32_t CheckNode(uint32_t index) const {
        if (index >= doc_.nodes.size())
            throw RecordError("reference to object " + std::to_string(index) +
                              ", which is not in the document");
        return index;
    }

    // One counter numbers objects, libraries and strings. Meeting something already numbered
    // still uses up a number, unless it is the very thing met last.
    enum class KeyKind { None, Node, String, Library };

    // Stops at the largest int32_t without handing it out, so the increment cannot overflow.
    int32_t NextId() {
        if (counter_ == std::numeric_limits<int32_t>::max())
            throw RecordError("too many objects for one stream");
        return counter_++;
    }

    // With a fresh counter, references to A, A, B, A give the ids 1, 1, 2, 1: the second A repeats
    // the last one and costs nothing, the third draws 3 and drops it, and the next new thing gets
    // 4. A 0 in nodeIds_ means not numbered yet.
    int32_t IdOfNode(uint32_t n) {
        if (prevKind_ == KeyKind::Node && prevNode_ == n) return prevId_;
        const int32_t fresh = NextId();
        if (nodeIds_[n] == 0) {
            nodeIds_[n] = fresh;
            queue_.push_back(n);
        }
        prevKind_ = KeyKind::Node;
        prevNode_ = n;
        prevId_ = nodeIds_[n];
        return prevId_;
    }

    // Returns the id and whether the string is new to the stream.
    std::pair<int32_t, bool> IdOfString(std::string_view s) {
        if (prevKind_ == KeyKind::String && prevString_ == s) return {prevId_, false};
        const int32_t fresh = NextId();
        // Strings match by content, so equal text at two places in the document shares one id. For
        // a known string try_emplace keeps the old id and the fresh number is dropped.
        auto [it, isNew] = stringIds_.try_emplace(s, fresh);
        prevKind_ = KeyKind::String;
        prevString_ = s;
        prevId_ = it->second;
        return {prevId_, isNew};
    }

    // Writes the library record at first need; a library met again draws no number. `required`
    // makes a negative index an error, for types that must name a library. Otherwise it means the
    // system library and there is nothing to write.
    void EnsureLibrary(int library, bool required = false) {
        if (library < 0 && !required) return;
        if (library < 0 || static_cast<size_t>(library) >= doc_.libraries.size())
            throw RecordError("library " + std::to_string(library) + " is not in the document");
        if (libraryIds_[library] != 0) return;
        libraryIds_[library] = NextId();
        // With the library now the last thing met, a node or string repeated after it draws a
        // number again.
        prevKind_ = KeyKind::Library;
        U8(kLibrary);
        I32(libraryIds_[library]);
        String(doc_.libraries[library]);
    }

    // Later loops use one index for values, names and types, so the three counts must agree before
    // any of the object is written.
    const ClassInfo& ClassOf(const Node& node) const {
        if (node.classIndex >= doc_.classes.size())
            throw RecordError("class " + std::to_string(node.classIndex) +
                              " is not in the document");
        const ClassInfo& info = doc_.classes[node.classIndex];
        if (info.memberNames.size() != info.memberTypes.size())
            throw RecordError("class " + info.name + " has " +
                              std::to_string(info.memberNames.size()) + " member names but " +
                              std::to_string(info.memberTypes.size()) + " member types");
        if (node.count != info.memberNames.size())
            throw RecordError("an object of class " + info.name + " has " +
                              std::to_string(node.count) + " values for " +
                              std::to_string(info.memberNames.size()) + " members");
        return info;
    }

    // Writes the record that opens an object: the full class form for the first object of its
    // class, the short form after that.
    void WriteObjectHeader(uint32_t n, int32_t id) {
        const Node& node = doc_.nodes[n];
        const ClassInfo& info = ClassOf(node);
        if (classIds_[node.classIndex] != 0) {
            U8(kClassWithId);
            I32(id);
            I32(classIds_[node.classIndex]);
            return;
        }
        // A library record cannot stand inside a class record, so the libraries it names go out
        // first. The object's id was drawn before that: a root object with a new library has id 1
        // and the library 2, though the library comes first in the stream.
        EnsureLibrary(info.library);
        for (const MemberType& t : info.memberTypes)
            if (t.binary == BinaryType::Class) EnsureLibrary(t.library, true);
        // Later objects of the class point back to this one by its id, which is negative for an
        // in-place object: if the first was -7, the next writes kClassWithId, its own id, then -7.
        classIds_[node.classIndex] = id;
        U8(info.library >= 0 ? kClassWithMembersAndTypes : kSystemClassWithMembersAndTypes);
        I32(id);
        String(info.name);
        I32(static_cast<int32_t>(info.memberNames.size()));
        for (const std::string& name : info.memberNames) String(name);
        for (const MemberType& t : info.memberTypes) U8(static_cast<uint8_t>(t.binary));
        for (const MemberType& t : info.memberTypes) TypeInfo(t);
        if (info.library >= 0) I32(libraryIds_[info.library]);
    }

    // Writes the part of a type that its kind byte does not carry. For a Class the library must
    // have been through EnsureLibrary, or the id written would be 0.
    void TypeInfo(const MemberType& t) {
        switch (t.binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(static_cast<uint8_t>(t.primitive));
                break;
            case BinaryType::SystemClass:
                String(t.className);
                break;
            case BinaryType::Class:
                String(t.className);
                I32(libraryIds_.at(t.library));
                break;
            case BinaryType::String:
            case BinaryType::StringArray:
                break;
        }
    }

    // How far one object or array has been written: `next` is the value to take next, pendingNulls
    // the run of array nulls not yet written.
    struct Frame {
        uint32_t node;
        size_t next = 0;
        uint32_t pendingNulls = 0;
    };

    void WriteNode(uint32_t n) {
        const Node& node = doc_.nodes[n];
        const int32_t id = nodeIds_[n];
        switch (node.kind) {
            case NodeKind::Object:
                WriteObjectHeader(n, id);
                break;
            case NodeKind::PrimitiveArray: {
                U8(kArraySinglePrimitive);
                I32(id);
                I32(Length(node));
                U8(static_cast<uint8_t>(node.elementType));
                const std::span<const uint8_t> elements = doc_.Raw(node);
                // Copied as stored, so the document's raw bytes must already be low byte first, as
                // Raw writes single values.
                out_.insert(out_.end(), elements.begin(), elements.end());
                return;
            }
            case NodeKind::StringArray:
                U8(kArraySingleString);
                I32(id);
                I32(Length(node));
                break;
            case NodeKind::ClassArray: {
                const MemberType& e = doc_.ElementOf(node);
                if (e.binary != BinaryType::Class && e.binary != BinaryType::SystemClass)
                    throw RecordError("an array of records needs a class element type");
                if (e.binary == BinaryType::Class) EnsureLibrary(e.library, true);
                U8(kBinaryArray);
                I32(id);
                U8(0);  // single-dimensional
                // The number of dimensions, followed by the length of that one.
                I32(1);
                I32(Length(node));
                U8(static_cast<uint8_t>(e.binary));
                TypeInfo(e);
                break;
            }
        }
        // Member values and array elements; in-place objects nest, so keep our own stack.
        std::vector<Frame> stack{Frame{n}};
        while (!stack.empty()) {
            Frame& f = stack.back();
            const Node& cur = doc_.nodes[f.node];
            if (f.next == cur.count) {
                // A run of nulls at the end of an array has no element after it to flush it.
                FlushNulls(f.pendingNulls);
                stack.pop_back();
                continue;
            }
            // Advanced before a child is pushed: push_back may move the frames, and `f` must not
            // be used after it. The child's members are then written in full before the parent
            // goes on with its next value.
            const size_t i = f.next++;
            const Value& v = doc_.values[cur.first + i];
            if (cur.kind == NodeKind::Object) {
                const MemberType& t = doc_.classes[cur.classIndex].memberTypes[i];
                if (auto child = WriteMember(t, v)) {
                    stack.push_back(Frame{*child});
                }
            } else if (v.IsNull()) {
                // Only counted here: the array [null, null, x, null] comes out as a run of 2, then
                // x, then a single kNull.
                ++f.pendingNulls;
            } else {
                FlushNulls(f.pendingNulls);
                if (auto child = WriteElement(cur, v)) stack.push_back(Frame{*child});
            }
        }
    }

    static int32_t Length(const Node& node) {
        if (node.count > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
            throw RecordError("array too long for the stream");
        return static_cast<int32_t>(node.count);
    }

    // Picks the form by the length of the run: 1 as kNull, 2 to 255 with a one-byte count, from
    // 256 with a four-byte count. The caller's count is set to 0 so that no run is written twice.
    void FlushNulls(uint32_t& count) {
        if (count == 1) {
            U8(kNull);
        } else if (count >= 2 && count <= 255) {
            U8(kObjectNullMultiple256);
            U8(static_cast<uint8_t>(count));
        } else if (count > 255) {
            U8(kObjectNullMultiple);
            I32(static_cast<int32_t>(count));
        }
        count = 0;
    }

    // A member's primitive goes out with no kind or type byte of its own, so a value of another
    // width would shift everything after it.
    Primitive ExpectPrimitive(const Value& v, PrimitiveType type) const {
        if (!v.IsPrimitive() || v.primitive != type)
            throw RecordError(std::string("expected a value of type ") + PrimitiveName(type));
        return v.AsPrimitive();
    }

    // The first use of a text writes it with its id; later ones write only a reference.
    void WriteStringValue(std::string_view s) {
        const auto [id, isNew] = IdOfString(s);
        if (isNew) {
            U8(kObjectString);
            I32(id);
            String(s);
        } else {
            U8(kMemberReference);
            I32(id);
        }
    }

    // Writes a reference or, for an in-place object, its opening record; returns the object whose
    // members must follow in place.
    std::optional<uint32_t> WriteObjectValue(const Value& v, const char* what) {
        if (!v.IsNode()) throw RecordError(std::string("expected ") + what);
        const uint32_t n = CheckNode(v.index);
        const Node& target = doc_.nodes[n];
        if (target.kind != NodeKind::Object && target.kind != NodeKind::ClassArray)
            throw RecordError(std::string("expected ") + what + ", found an array of another kind");
        if (target.inPlace) {
            if (target.kind != NodeKind::Object)
                throw RecordError("only objects can be written in place");
            // This number bypasses NextId, so the limit is tested here as well. With counter_ at 7
            // the object gets -7 and counter_ becomes 8; prevKind_ is not changed.
            if (counter_ == std::numeric_limits<int32_t>::max())
                throw RecordError("too many objects for one stream");
            WriteObjectHeader(n, -counter_++);
            return n;
        }
        // The target may still be waiting in the queue, so a reference can come before the object
        // it names.
        U8(kMemberReference);
        I32(IdOfNode(n));
        return std::nullopt;
    }

    std::optional<uint32_t> WriteMember(const MemberType& t, const Value& v) {
        // Primitives are handled before the null test, so a null in a primitive member throws
        // instead of putting a kNull byte where the value's own bytes belong.
        if (t.binary == BinaryType::Primitive) {
            Raw(ExpectPrimitive(v, t.primitive));
            return std::nullopt;
        }
        if (v.IsNull()) {
            U8(kNull);
            return std::nullopt;
        }
        switch (t.binary) {
            case BinaryType::String: {
                if (!v.IsString()) throw RecordError("expected a string");
                WriteStringValue(doc_.Text(v));
                return std::nullopt;
            }
            case BinaryType::Class:
            case BinaryType::SystemClass:
                return WriteObjectValue(v, "an object");
            case BinaryType::StringArray:
            case BinaryType::PrimitiveArray: {
                if (!v.IsNode()) throw RecordError("expected an array");
                const Node& target = doc_.nodes[CheckNode(v.index)];
                // A primitive array must match the declared element type as well as the kind of
                // array.
                const bool fits = t.binary == BinaryType::StringArray
                                      ? target.kind == NodeKind::StringArray
                                      : target.kind == NodeKind::PrimitiveArray &&
                                            target.elementType == t.primitive;
                if (!fits) throw RecordError("an array member refers to an array of another kind");
                U8(kMemberReference);
                I32(IdOfNode(v.index));
                return std::nullopt;
            }
            case BinaryType::Primitive:
                break;
        }
        return std::nullopt;
    }

    // Nulls do not get here: WriteNode counts them and FlushNulls writes them.
    std::optional<uint32_t> WriteElement(const Node& array, const Value& v) {
        if (array.kind == NodeKind::StringArray) {
            if (!v.IsString()) throw RecordError("expected a string element");
            WriteStringValue(doc_.Text(v));
            return std::nullopt;
        }
        return WriteObjectValue(v, "an object element");
    }

    void U8(uint8_t v) { out_.push_back(v); }
    // Shifting the unsigned value puts the low byte first on any machine; -1 becomes four 0xff
    // bytes.
    void I32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    void Raw(Primitive p) {
        const int width = PrimitiveWidth(p.type);
        for (int i = 0; i < width; ++i) out_.push_back(static_cast<uint8_t>(p.bits >> (8 * i)));
    }
    // The length goes first, seven bits a byte from the low end, with the top bit set while more
    // follow: 300 becomes 0xac 0x02. The do loop gives an empty string its single 0 byte.
    void String(std::string_view s) {
        if (s.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            throw RecordError("string too long for the stream");
        auto len = static_cast<uint32_t>(s.size());
        do {
            uint8_t b = len & 0x7f;
            len >>= 7;
            if (len) b |= 0x80;
            out_.push_back(b);
        } while (len);
        out_.insert(out_.end(), s.begin(), s.end());
    }

    const Document& doc_;
    engine::Bytes out_;
    int32_t counter_ = 1;
    KeyKind prevKind_ = KeyKind::None;
    uint32_t prevNode_ = 0;
    std::string_view prevString_;  // into the document's text
    int32_t prevId_ = 0;
    std::vector<int32_t> nodeIds_;
    std::vector<int32_t> libraryIds_;
    std::vector<int32_t> classIds_;  // id of the first object of each class
    std::unordered_map<std::string_view, int32_t> stringIds_;
    std::deque<uint32_t> queue_;
};

}  // namespace

// Run moves its buffer out, so a writer serves one call. When it throws RecordError the caller
// gets no partial stream.
engine::Bytes WriteDocument(const Document& doc) {
    return Writer(doc).Run();
}

}  // namespace vornix::records
