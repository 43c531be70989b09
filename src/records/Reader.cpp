/*
 * Decodes a binary record stream into a Document, in one pass over the bytes followed by a linking
 * step. The pass reads the header and then one record after another up to the end record, making
 * nodes and filling their values, with nested objects kept on an explicit stack instead of
 * recursion. References may point forward, so each waits inside the value it will fill until the
 * ids are complete; then the references are resolved and after them the root. Counts read from the
 * stream are checked against the bytes left or a value budget before storage is allocated for
 * them. A failed check throws RecordError.
 */
#include "records/Reader.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "records/RecordError.h"
#include "records/RecordKind.h"

namespace vornix::records {
namespace {

// Accepts only well-formed UTF-8. The lead byte gives the number of bytes that follow and the
// first bits of the code point, and each following byte adds six more: e2 82 ac starts with 2,
// becomes 0x82 and ends as 0x20ac. Empty text is valid.
bool ValidUtf8(const uint8_t* p, size_t n) {
    size_t i = 0;
    while (i < n) {
        const uint8_t c = p[i];
        size_t extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            extra = 1;
            cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The sequence needs extra + 1 bytes including the lead, so with exactly extra bytes left
        // it is cut short. Testing this first keeps the loop below inside the text.
        if (n - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3f);
        }
        // A code point must not use more bytes than it needs: c0 80 decodes to 0, which is below
        // the minimum of 0x80 for two bytes, and is refused. Surrogates and values above 0x10ffff
        // are refused as well.
        const uint32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (cp < minimum || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += extra + 1;
    }
    return true;
}

const char* BinaryTypeName(BinaryType t) {
    switch (t) {
        case BinaryType::Primitive:
            return "a primitive";
        case BinaryType::String:
            return "a string";
        case BinaryType::SystemClass:
            return "a system-class object";
        case BinaryType::Class:
            return "an object";
        case BinaryType::StringArray:
            return "a string array";
        case BinaryType::PrimitiveArray:
            return "a primitive array";
    }
    return "a value";
}

// Holds the state of one read: the position, the ids, the waiting references and the document made
// so far. The input is only viewed, so the caller's bytes must stay in place until Run returns.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : data_(bytes) {}

    // The order of the last steps matters: ResolveReferences builds the id index that ResolveRoot
    // searches, and ids may be defined anywhere up to the end record. The document is moved out,
    // so a Reader is good for one call.
    Document Run() {
        // Offsets are kept in 32 bits.
        if (data_.size() > std::numeric_limits<uint32_t>::max())
            throw RecordError("the data is larger than 4 GiB");
        Reserve();
        ReadHeader();
        while (true) {
            const size_t at = pos_;
            const uint8_t kind = U8("a record kind");
            if (kind == kEnd) break;
            TopLevel(kind, at);
        }
        if (pos_ != data_.size())
            throw RecordError(pos_, "expected the end of the data after the end record, found " +
                                        std::to_string(data_.size() - pos_) + " more bytes");
        ResolveReferences();
        ResolveRoot();
        return std::move(doc_);
    }

private:
    // Room for what a stream of this size usually holds, so that a large one is not copied again
    // and again as its storage grows: a level file spends about 10 bytes on a value, 5 on a
    // primitive array's element byte and 29 on an object. A stream that holds more grows past it.
    void Reserve() {
        doc_.values.reserve(data_.size() / 4);
        doc_.raw.reserve(data_.size() / 4);
        doc_.nodes.reserve(data_.size() / 16);
        ids_.reserve(data_.size() / 16);
        refs_.reserve(data_.size() / 16);
    }

    // ---- Primitive reads --------------------------------------------------------------------

    size_t Left() const { return data_.size() - pos_; }

    [[noreturn]] void Fail(size_t at, const std::string& what) const {
        throw RecordError(at, what);
    }

    // Each read of a fixed width comes through here before touching the data, so pos_ cannot pass
    // the end. On failure the error carries the offset where the missing item should have started.
    void Need(size_t n, const char* what) const {
        if (Left() < n) Fail(pos_, std::string("expected ") + what + ", found the end of the data");
    }

    uint8_t U8(const char* what) {
        Need(1, what);
        return data_[pos_++];
    }

    // Puts the number together from its lowest byte up, so the result does not depend on the byte
    // order of the machine: 34 12 gives 0x1234. The width must be from 1 to 8.
    uint64_t RawLe(int width, const char* what) {
        Need(static_cast<size_t>(width), what);
        uint64_t v = 0;
        for (int i = 0; i < width; ++i) v |= uint64_t{data_[pos_ + i]} << (8 * i);
        pos_ += static_cast<size_t>(width);
        return v;
    }

    int32_t I32(const char* what) {
        return static_cast<int32_t>(static_cast<uint32_t>(RawLe(4, what)));
    }

    // A count or length: not negative and, with `unit` bytes per item at the least, no more than
    // the bytes left can hold.
    uint32_t Count(const char* what, size_t unit) {
        const size_t at = pos_;
        const int32_t n = I32(what);
        if (n < 0) Fail(at, std::string("expected ") + what + ", found " + std::to_string(n));
        // Dividing the bytes left avoids an overflow that multiplying could cause: with 11 bytes
        // left and a unit of 2, a count of 5 passes and 6 does not. A unit of 0 skips the test,
        // and the caller must then bound the count in another way.
        if (unit > 0 && static_cast<size_t>(n) > Left() / unit)
            Fail(at, std::string(what) + " " + std::to_string(n) + " needs at least " +
                         std::to_string(static_cast<size_t>(n) * unit) + " bytes, only " +
                         std::to_string(Left()) + " are left");
        return static_cast<uint32_t>(n);
    }

    std::string String(const char* what) { return std::string(StringBytes(what)); }

    // The length comes first, in groups of seven bits with the lowest group first, and a set top
    // bit means another byte follows: ac 02 is 0x2c + (2 << 7) = 300. The returned view points
    // into the input, so a caller that keeps the text must copy it.
    std::string_view StringBytes(const char* what) {
        const size_t at = pos_;
        uint32_t len = 0;
        for (int i = 0;; ++i) {
            if (i == 5)
                Fail(at, std::string("expected the length of ") + what +
                             ", found more than 5 length bytes");
            const uint8_t b = U8(what);
            // Four bytes have supplied 28 bits, so the fifth may add only three more to stay below
            // 2^31. The mask also covers the top bit, so a fifth byte that announces a sixth is
            // refused here.
            if (i == 4 && (b & 0xf8))
                Fail(at,
                     std::string("expected the length of ") + what + ", found a length over 2^31");
            len |= uint32_t{static_cast<uint8_t>(b & 0x7f)} << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (len > Left())
            Fail(at, std::string(what) + " of " + std::to_string(len) + " bytes, only " +
                         std::to_string(Left()) + " are left");
        if (!ValidUtf8(data_.data() + pos_, len))
            Fail(pos_, std::string("expected UTF-8 text for ") + what);
        const std::string_view s(reinterpret_cast<const char*>(data_.data() + pos_), len);
        pos_ += len;
        return s;
    }

    // Every value the stream makes the reader store counts against one budget for the stream,
    // checked before the storage is allocated.
    void Charge(size_t values, size_t at, std::string_view what, std::string_view className = {}) {
        // Compared before subtracting, so the budget cannot wrap below zero. Nothing is given
        // back: the budget covers the whole stream, not one record.
        if (values > valuesLeft_)
            Fail(at, std::string(what) + std::string(className) + " of " + std::to_string(values) +
                         " values is more than the " + std::to_string(valuesLeft_) +
                         " a stream of " + std::to_string(data_.size()) + " bytes may still hold");
        valuesLeft_ -= values;
    }

    // The reference is good only until doc_.values grows, so it must be fetched again after any
    // call that may add a node or values.
    Value& Slot(uint32_t n, uint32_t i) { return doc_.values[doc_.nodes[n].first + i]; }

    PrimitiveType PrimitiveCode(const char* what) {
        const size_t at = pos_;
        const uint8_t code = U8(what);
        if (!IsSupportedPrimitive(code))
            Fail(at, std::string("expected ") + what + ", found the unsupported primitive type " +
                         std::to_string(code));
        return static_cast<PrimitiveType>(code);
    }

    // ---- Ids ----------------------------------------------------------------------------------

    // Ids go into one flat table. Writers number densely, so once the stream is read the table is
    // indexed by id directly; sparse ids are sorted instead.
    enum class TargetKind : uint8_t { Node, String };
    // What an id stands for. index counts in doc_.nodes for a node and in strings_ for a string;
    // offset is where the record starts, for error messages.
    struct Target {
        int32_t id;
        TargetKind kind;
        uint32_t index;
        uint32_t offset;
    };

    // Only collects the id. A second definition of the same id is not noticed here but in
    // IndexIds, once the stream has been read. 0 is refused because a root id of 0 in the header
    // means there is no record.
    void Define(int32_t id, TargetKind kind, uint32_t index, size_t at) {
        if (id == 0) Fail(at, "expected an object id, found 0");
        ids_.push_back(Target{id, kind, index, static_cast<uint32_t>(at)});
    }

    // Writers that number upwards leave the table sorted already, so it is tested before it is
    // sorted. The stable sort keeps equal ids in the order they were defined, so the message can
    // name the first definition and the error points at the later one.
    void SortIds() {
        auto byId = [](const Target& a, const Target& b) { return a.id < b.id; };
        if (!std::is_sorted(ids_.begin(), ids_.end(), byId))
            std::stable_sort(ids_.begin(), ids_.end(), byId);
        for (size_t i = 1; i < ids_.size(); ++i)
            if (ids_[i].id == ids_[i - 1].id)
                Fail(ids_[i].offset, "id " + std::to_string(ids_[i].id) +
                                         " is defined twice (first at offset " +
                                         std::to_string(ids_[i - 1].offset) + ")");
    }

    // Chooses how FindId will search. Ids 5, 6 and 9 have a range of 5, so byId_ becomes 1, 2, 0,
    // 0, 3, holding positions in ids_ plus one. Ids spread too widely stay in ids_, sorted for a
    // binary search.
    void IndexIds() {
        if (!ids_.empty()) {
            const auto [lo, hi] =
                std::minmax_element(ids_.begin(), ids_.end(),
                                    [](const Target& a, const Target& b) { return a.id < b.id; });
            // Worked out in 64 bits, because the distance between two int32_t ids may not fit in
            // 32. The limit keeps the table in proportion to the number of ids: 1000 ids allow a
            // range of up to 3024.
            const auto range = static_cast<uint64_t>(int64_t{hi->id} - lo->id) + 1;
            if (range <= 2 * uint64_t{ids_.size()} + 1024) {
                byId_.assign(static_cast<size_t>(range), 0);
                idBase_ = lo->id;
                bool twice = false;
                for (size_t i = 0; i < ids_.size() && !twice; ++i) {
                    uint32_t& at = byId_[static_cast<size_t>(int64_t{ids_[i].id} - idBase_)];
                    twice = at != 0;
                    at = static_cast<uint32_t>(i + 1);
                }
                // Returning here leaves ids_ in the order of definition, which byId_ depends on.
                // Sorting ids_ afterwards would make its entries point at the wrong targets.
                if (!twice) return;
                byId_.clear();  // the sorted table names the duplicate
            }
        }
        SortIds();
    }

    // Call only after IndexIds. An empty byId_ means that ids_ is sorted and can be searched by
    // halves. An id outside the table's range or in one of its gaps gives null, and the caller
    // reports it.
    const Target* FindId(int32_t id) const {
        if (!byId_.empty()) {
            const int64_t i = int64_t{id} - idBase_;
            if (i < 0 || static_cast<uint64_t>(i) >= byId_.size()) return nullptr;
            const uint32_t at = byId_[static_cast<size_t>(i)];
            return at != 0 ? &ids_[at - 1] : nullptr;
        }
        auto it = std::lower_bound(ids_.begin(), ids_.end(), id,
                                   [](const Target& t, int32_t v) { return t.id < v; });
        return it != ids_.end() && it->id == id ? &*it : nullptr;
    }

    // Library ids live in their own map, apart from the object ids. Unlike object references they
    // are looked up at once, so a library must be defined earlier in the stream than the class or
    // array type that names it.
    int LibraryRef(const char* what) {
        const size_t at = pos_;
        const int32_t id = I32(what);
        auto it = libraries_.find(id);
        if (it == libraries_.end())
            Fail(at, "expected the id of a library defined before, found " + std::to_string(id));
        return it->second;
    }

    void ReadLibrary(size_t at) {
        const int32_t id = I32("a library id");
        std::string name = String("a library name");
        // The index is taken from the size before the name is added, so it is the place the name
        // gets below.
        if (!libraries_.try_emplace(id, static_cast<int>(doc_.libraries.size())).second)
            Fail(at, "library id " + std::to_string(id) + " is defined twice");
        doc_.libraries.push_back(std::move(name));
    }

    // ---- Records ------------------------------------------------------------------------------

    void ReadHeader() {
        // Fixed layout: the record kind, the root id, the header id, which is read and dropped,
        // and the two version numbers. The root id therefore starts at offset 1, the offset
        // ResolveRoot reports.
        const size_t at = pos_;
        if (U8("the header record") != kHeader) Fail(at, "expected the header record (kind 0)");
        rootId_ = I32("the root id");
        I32("the header id");
        const size_t versionAt = pos_;
        const int32_t major = I32("the major version");
        const int32_t minor = I32("the minor version");
        if (major != 1 || minor != 0)
            Fail(versionAt, "expected version 1.0, found " + std::to_string(major) + "." +
                                std::to_string(minor));
    }

    // Handles one record that stands outside any other; at is the offset of its kind byte, which
    // has been read. Library records return without setting sawRecord_, so they may come before a
    // null root.
    void TopLevel(uint8_t kind, size_t at) {
        switch (kind) {
            case kLibrary:
                ReadLibrary(at);
                return;
            case kNull:
                if (sawRecord_) Fail(at, "expected a record, found null outside an object");
                nullRoot_ = true;
                sawRecord_ = true;
                return;
            case kObjectString: {
                const int32_t id = I32("a string id");
                // The value is kept in strings_ because no slot holds this string yet; references
                // to its id fetch it from there at the end.
                strings_.push_back(doc_.AddString(StringBytes("a string")));
                Define(id, TargetKind::String, static_cast<uint32_t>(strings_.size() - 1), at);
                break;
            }
            case kClassWithId:
            case kClassWithMembersAndTypes:
            case kSystemClassWithMembersAndTypes:
                // ClassRecord reads the opening and makes the node, and FillNode goes on with the
                // values that follow directly in the stream. Objects made here are not in place,
                // so references may name them.
                FillNode(ClassRecord(kind, at, false));
                break;
            case kArraySinglePrimitive:
                PrimitiveArray(at);
                break;
            case kArraySingleString:
                FillNode(StringArray(at));
                break;
            case kBinaryArray:
                FillNode(BinaryArray(at));
                break;
            default:
                Unexpected(kind, at, "a top-level record");
        }
        sawRecord_ = true;
    }

    // Turns a record kind that does not fit into a readable error. It does not return, so callers
    // can end a branch with it without giving a value.
    [[noreturn]] void Unexpected(uint8_t kind, size_t at, const char* expected) const {
        std::string found;
        switch (kind) {
            case 2:
            case 3:
                found = "a class record without member types";
                break;
            case 8:
                found = "a typed primitive record";
                break;
            case 16:
                found = "an object array record";
                break;
            case 21:
            case 22:
                found = "a remoting call record";
                break;
            case kMemberReference:
                found = "a reference";
                break;
            case kObjectNullMultiple256:
            case kObjectNullMultiple:
                found = "a null run";
                break;
            case kEnd:
                found = "the end record";
                break;
            case kHeader:
                found = "a second header";
                break;
            default:
                if (kind <= 22) {
                    found = "record kind " + std::to_string(kind);
                } else {
                    found = "unknown record kind " + std::to_string(kind);
                }
        }
        Fail(at, std::string("expected ") + expected + ", found " + found);
    }

    // Reads what follows a type code, which depends on the code: a primitive type, a class name,
    // or a class name and then a library id. Strings and string arrays have nothing more, and
    // reading anything for them would put the position out of step.
    MemberType ReadTypeInfo(BinaryType binary) {
        MemberType t;
        t.binary = binary;
        switch (binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                t.primitive = PrimitiveCode("a primitive type");
                break;
            case BinaryType::SystemClass:
                t.className = String("a class name");
                break;
            case BinaryType::Class:
                t.className = String("a class name");
                t.library = LibraryRef("a library id");
                break;
            case BinaryType::String:
            case BinaryType::StringArray:
                break;
        }
        return t;
    }

    // The accepted codes are the numeric values of BinaryType, so they are cast as they are. Codes
    // 2 and 5 get a message of their own, as known types that are not supported.
    BinaryType BinaryTypeCode(const char* what) {
        const size_t at = pos_;
        const uint8_t code = U8(what);
        switch (code) {
            case 0:
            case 1:
            case 3:
            case 4:
            case 6:
            case 7:
                return static_cast<BinaryType>(code);
            case 2:
            case 5:
                Fail(at, std::string("expected ") + what + ", found the unsupported type " +
                             (code == 2 ? "Object" : "Object[]"));
            default:
                Fail(at, std::string("expected ") + what + ", found the unknown type " +
                             std::to_string(code));
        }
    }

    // Reads a class record's opening (full or short form) and makes its node.
    uint32_t ClassRecord(uint8_t kind, size_t at, bool inPlace) {
        const int32_t id = I32("an object id");
        uint32_t classIndex;
        if (kind == kClassWithId) {
            const size_t metaAt = pos_;
            const int32_t meta = I32("the id of the object that describes the class");
            // Objects of one class usually follow each other.
            if (meta == lastMeta_.first && meta != 0) {
                classIndex = lastMeta_.second;
            } else {
                auto it = classByObject_.find(meta);
                // Only objects with a full description are in the map. If object 1 has one and
                // object 2 borrows it, a third object must name 1; naming 2 fails here.
                if (it == classByObject_.end())
                    Fail(metaAt,
                         "expected the id of an earlier object with a full class description, "
                         "found " +
                             std::to_string(meta));
                classIndex = it->second;
                lastMeta_ = {meta, classIndex};
            }
        } else {
            ClassInfo info;
            info.name = String("a class name");
            // Each member takes a name and a type byte at the least.
            const uint32_t count = Count("a member count", 2);
            info.memberNames.reserve(count);
            for (uint32_t i = 0; i < count; ++i)
                info.memberNames.push_back(String("a member name"));
            // Views are sorted instead of the names, as the order of the names must stay that of
            // the types and values. After sorting, equal names are neighbours, so one pass finds
            // them even in a class with many members.
            std::vector<std::string_view> sorted(info.memberNames.begin(), info.memberNames.end());
            std::sort(sorted.begin(), sorted.end());
            if (auto twice = std::adjacent_find(sorted.begin(), sorted.end());
                twice != sorted.end())
                Fail(at,
                     "member " + std::string(*twice) + " of class " + info.name + " appears twice");
            // The stream lists the type codes of all members first and the further details of each
            // afterwards, so the codes are kept here until the second loop needs them.
            std::vector<BinaryType> binaries;
            binaries.reserve(count);
            for (uint32_t i = 0; i < count; ++i)
                binaries.push_back(BinaryTypeCode("a member type"));
            info.memberTypes.reserve(count);
            for (uint32_t i = 0; i < count; ++i)
                info.memberTypes.push_back(ReadTypeInfo(binaries[i]));
            // The library id stands at the very end of the opening, after the types, and only one
            // of the two full forms has it. -1 marks a class without a library.
            info.library = kind == kClassWithMembersAndTypes ? LibraryRef("a library id") : -1;
            doc_.classes.push_back(std::move(info));
            classIndex = static_cast<uint32_t>(doc_.classes.size() - 1);
            classByObject_.emplace(id, classIndex);
        }
        const size_t members = doc_.classes[classIndex].memberNames.size();
        // Every member value takes one byte at the least.
        if (members > Left())
            Fail(at, "an object of class " + doc_.classes[classIndex].name + " needs " +
                         std::to_string(members) + " bytes at the least, only " +
                         std::to_string(Left()) + " are left");
        Charge(members, at, "an object of class ", doc_.classes[classIndex].name);
        Node node;
        node.kind = NodeKind::Object;
        node.classIndex = classIndex;
        node.inPlace = inPlace;
        node.offset = static_cast<uint32_t>(at);
        const uint32_t n = doc_.AddNode(node, members);
        Define(id, TargetKind::Node, n, at);
        return n;
    }

    // Element count of an array whose elements are records or strings: null runs can stand for
    // many elements in a few bytes, so the count is held to the stream's value budget instead of
    // the bytes left.
    uint32_t RecordArrayLength(const char* what) {
        const size_t at = pos_;
        const uint32_t length = Count(what, 0);
        Charge(length, at, "an array");
        return length;
    }

    void PrimitiveArray(size_t at) {
        const int32_t id = I32("an array id");
        const size_t lengthAt = pos_;
        // The element type comes after the length, so the bytes needed are not known yet. The test
        // follows once the width has been read: 10 elements of 4 bytes need 40 bytes.
        const uint32_t length = Count("an array length", 0);
        const PrimitiveType type = PrimitiveCode("an element type");
        const size_t width = static_cast<size_t>(PrimitiveWidth(type));
        if (length > Left() / width)
            Fail(lengthAt, "array length " + std::to_string(length) + " needs " +
                               std::to_string(length * width) + " bytes, only " +
                               std::to_string(Left()) + " are left");
        Charge(length, lengthAt, "an array");
        const uint32_t n = doc_.AddPrimitiveArray(type, length, static_cast<uint32_t>(at));
        const std::span<uint8_t> elements = doc_.Raw(doc_.nodes[n]);
        // The elements are copied as they stand in the stream, without converting each one. The
        // earlier length test guarantees that the bytes are there.
        std::copy_n(data_.data() + pos_, elements.size(), elements.begin());
        pos_ += elements.size();
        // Any byte other than 0 counts as true, so it is stored as 1: a stored 5 and a stored 1
        // must not pass for different values. ReadMember does the same for single Booleans.
        if (type == PrimitiveType::Boolean)
            for (uint8_t& b : elements) b = b != 0;
        Define(id, TargetKind::Node, n, at);
    }

    uint32_t StringArray(size_t at) {
        const int32_t id = I32("an array id");
        Node node;
        node.kind = NodeKind::StringArray;
        node.offset = static_cast<uint32_t>(at);
        // The length is read, checked and charged before the node is made. The slots are filled
        // afterwards by FillNode, which TopLevel calls with the returned index.
        const uint32_t n = doc_.AddNode(node, RecordArrayLength("an array length"));
        Define(id, TargetKind::Node, n, at);
        return n;
    }

    uint32_t BinaryArray(size_t at) {
        const int32_t id = I32("an array id");
        const size_t shapeAt = pos_;
        const uint8_t shape = U8("an array shape");
        if (shape != 0)
            Fail(shapeAt, "expected a single-dimensional array (shape 0), found shape " +
                              std::to_string(shape));
        const size_t rankAt = pos_;
        const int32_t rank = I32("an array rank");
        if (rank != 1) Fail(rankAt, "expected rank 1, found " + std::to_string(rank));
        // The fields must be read in this order: shape, rank, length, type code, then the class
        // name and, for Class, the library id. The elements follow directly after.
        const uint32_t length = RecordArrayLength("an array length");
        const size_t typeAt = pos_;
        const BinaryType binary = BinaryTypeCode("an element type");
        if (binary != BinaryType::Class && binary != BinaryType::SystemClass)
            Fail(typeAt,
                 std::string("expected a class element type, found ") + BinaryTypeName(binary));
        Node node;
        node.kind = NodeKind::ClassArray;
        node.element = doc_.ElementType(ReadTypeInfo(binary));
        node.offset = static_cast<uint32_t>(at);
        const uint32_t n = doc_.AddNode(node, length);
        Define(id, TargetKind::Node, n, at);
        return n;
    }

    // ---- Member values and elements ---------------------------------------------------------

    enum class Expect : uint8_t { String, Object, StringArray, PrimitiveArray };
    // A reference waits in the value it will fill: its id, its offset and the primitive type
    // it expects are kept there until the stream is read.
    struct PendingRef {
        // An index and not a pointer, because doc_.values may move as it grows while the stream is
        // read.
        uint32_t value;  // into Document::values
        Expect expect;
    };
    struct Waiting {
        int32_t id;
        uint32_t offset;
        PrimitiveType primitive;
    };
    // Packs a waiting reference into the fields of an ordinary Value, so each one needs only a
    // small entry in refs_. The id is cast to unsigned and back unchanged, also when negative.
    // Such a value means nothing as data until ResolveReferences replaces it.
    static Value Wait(const Waiting& w) {
        Value v;
        v.index = static_cast<uint32_t>(w.id);
        v.upper = w.offset;
        v.primitive = w.primitive;
        return v;
    }
    static Waiting WaitingIn(const Value& v) {
        return {static_cast<int32_t>(v.index), v.upper, v.primitive};
    }

    // A node still being filled and the index of the next member or element to read.
    struct Frame {
        uint32_t node;
        uint32_t next;
    };

    // What ReadMember and ReadElement return when no in-place object follows: a plain index
    // comes back in a register, an optional one came back through the stack, slowly.
    static constexpr uint32_t kNoChild = std::numeric_limits<uint32_t>::max();

    // Reads the member values or elements of a node, and of every in-place object inside it,
    // with an explicit stack.
    void FillNode(uint32_t first) {
        // The stack is a member so that its memory is reused from record to record. FillNode must
        // therefore not be called while another call is running; nested objects are pushed here
        // instead.
        std::vector<Frame>& stack = stack_;
        stack.assign(1, Frame{first, 0});
        while (!stack.empty()) {
            // Copied out of the frame, since a push may move the frames. A node with count 0 is
            // popped right away without reading anything.
            const uint32_t n = stack.back().node;
            const uint32_t i = stack.back().next;
            if (i == doc_.nodes[n].count) {
                stack.pop_back();
                continue;
            }
            uint32_t advance = 1;
            uint32_t child;
            if (doc_.nodes[n].kind == NodeKind::Object)
                child = ReadMember(n, i);
            else
                child = ReadElement(n, i, &advance);
            // The parent's position must be moved on before the child is pushed, because back()
            // would then be the child. Say an object has two members and the first is an object in
            // place: its next becomes 1, the child is read to its end and popped, and reading goes
            // on with the second member.
            stack.back().next = i + advance;
            if (child != kNoChild) stack.push_back(Frame{child, 0});
        }
    }

    // The record kind of a value; library records may stand before any record.
    uint8_t ValueKind(size_t* at) {
        // Reads past any library records and leaves in at the offset of the value record itself,
        // so that errors and ids point at the value and not at a library before it.
        while (true) {
            *at = pos_;
            const uint8_t kind = U8("a value record");
            if (kind != kLibrary) return kind;
            ReadLibrary(*at);
        }
    }

    void Reference(uint32_t n, uint32_t slot, Expect expect, PrimitiveType primitive, size_t at) {
        const int32_t id = I32("a referenced id");
        // The slot is fetched after the id has been read and found by node and index. The matching
        // entry in refs_ names the same slot by its place in doc_.values.
        Slot(n, slot) = Wait({id, static_cast<uint32_t>(at), primitive});
        refs_.push_back(PendingRef{doc_.nodes[n].first + slot, expect});
    }

    void InlineString(uint32_t n, uint32_t slot, size_t at) {
        const int32_t id = I32("a string id");
        // The string goes both into its slot and into strings_, so that later references to its id
        // can copy the value.
        strings_.push_back(doc_.AddString(StringBytes("a string")));
        Slot(n, slot) = strings_.back();
        Define(id, TargetKind::String, static_cast<uint32_t>(strings_.size() - 1), at);
    }

    // Reads one member by its declared type. Primitives stand in the stream as bare bytes with no
    // record kind, so they must be dealt with before ValueKind is called. Returns the new node if
    // an object opens here, whose values FillNode must read next, else kNoChild.
    uint32_t ReadMember(uint32_t n, uint32_t i) {
        const MemberType& declared = doc_.classes[doc_.nodes[n].classIndex].memberTypes[i];
        // Copy the two fields: reading an in-place object below may add classes.
        const struct {
            BinaryType binary;
            PrimitiveType primitive;
        } type{declared.binary, declared.primitive};
        if (type.binary == BinaryType::Primitive) {
            const int width = PrimitiveWidth(type.primitive);
            uint64_t bits = RawLe(width, "a member value");
            if (type.primitive == PrimitiveType::Boolean) bits = bits != 0;
            Slot(n, i) = Primitive{type.primitive, bits};
            return kNoChild;
        }
        size_t at;
        const uint8_t kind = ValueKind(&at);
        // The slot is left as AddNode made it. Null runs are not accepted for members; they end in
        // the error below.
        if (kind == kNull) return kNoChild;
        switch (type.binary) {
            case BinaryType::String:
                if (kind == kObjectString) {
                    InlineString(n, i, at);
                    return kNoChild;
                }
                if (kind == kMemberReference) {
                    Reference(n, i, Expect::String, {}, at);
                    return kNoChild;
                }
                break;
            case BinaryType::Class:
            case BinaryType::SystemClass:
                if (kind == kMemberReference) {
                    Reference(n, i, Expect::Object, {}, at);
                    return kNoChild;
                }
                if (kind == kClassWithId || kind == kClassWithMembersAndTypes ||
                    kind == kSystemClassWithMembersAndTypes) {
                    // Marks the child as in place, which later forbids references to it. Slot is
                    // called after ClassRecord, because making the child may move doc_.values.
                    const uint32_t child = ClassRecord(kind, at, true);
                    Slot(n, i) = NodeRef{child};
                    return child;
                }
                break;
            case BinaryType::StringArray:
            case BinaryType::PrimitiveArray:
                // Arrays are accepted as members only by reference; the array itself is a
                // top-level record. For a primitive array the declared element type is kept with
                // the reference and compared when it is resolved.
                if (kind == kMemberReference) {
                    Reference(n, i,
                              type.binary == BinaryType::StringArray ? Expect::StringArray
                                                                     : Expect::PrimitiveArray,
                              type.primitive, at);
                    return kNoChild;
                }
                break;
            case BinaryType::Primitive:
                break;
        }
        // The names are looked up again by index, as a reference taken earlier into doc_.classes
        // might no longer be good. The temporary text lives until Unexpected has built its own
        // message from it.
        const std::string member = doc_.classes[doc_.nodes[n].classIndex].name + "." +
                                   doc_.classes[doc_.nodes[n].classIndex].memberNames[i];
        Unexpected(
            kind, at,
            (std::string(BinaryTypeName(type.binary)) + ", a reference or null for " + member)
                .c_str());
    }

    // Reads one element record, which may stand for several elements: a null run of 3 sets advance
    // to 3 and leaves three slots null. In every other case advance keeps the 1 that FillNode set.
    uint32_t ReadElement(uint32_t n, uint32_t i, uint32_t* advance) {
        size_t at;
        const uint8_t kind = ValueKind(&at);
        const uint32_t left = doc_.nodes[n].count - i;
        if (kind == kNull) return kNoChild;
        if (kind == kObjectNullMultiple256 || kind == kObjectNullMultiple) {
            const size_t countAt = pos_;
            const uint32_t count = kind == kObjectNullMultiple256
                                       ? U8("a null count")
                                       : static_cast<uint32_t>(I32("a null count"));
            // A negative count becomes at least 2^31 as unsigned and is over the limit. A run must
            // not go past the end, because FillNode stops only when its position equals the count;
            // a run of 0 would not move on at all.
            if (count == 0 || count > left)
                Fail(countAt, "expected a null count from 1 to the " + std::to_string(left) +
                                  " elements left, found " + std::to_string(count));
            *advance = count;
            return kNoChild;
        }
        const bool strings = doc_.nodes[n].kind == NodeKind::StringArray;
        if (strings && kind == kObjectString) {
            InlineString(n, i, at);
            return kNoChild;
        }
        if (kind == kMemberReference) {
            Reference(n, i, strings ? Expect::String : Expect::Object, {}, at);
            return kNoChild;
        }
        if (!strings && (kind == kClassWithId || kind == kClassWithMembersAndTypes ||
                         kind == kSystemClassWithMembersAndTypes)) {
            // As with members, the slot is set after the child is made, and the child is returned
            // so that its values are read before the next element.
            const uint32_t child = ClassRecord(kind, at, true);
            Slot(n, i) = NodeRef{child};
            return child;
        }
        Unexpected(kind, at,
                   strings ? "a string, a reference or null as an array element"
                           : "an object, a reference or null as an array element");
    }

    // ---- Resolution ---------------------------------------------------------------------------

    void ResolveReferences() {
        // Also finds ids that are defined twice, so it must run even when there are no references
        // to resolve.
        IndexIds();
        // Strings referred to more than once are copied; bound the copies by the input size.
        size_t copyBudget = data_.size() * kStringCopiesPerByte + kStringCopyAllowance;
        for (const PendingRef& pending : refs_) {
            Value& slot = doc_.values[pending.value];
            // Read out of the slot first, since the same slot is overwritten with the resolved
            // value below.
            const Waiting r = WaitingIn(slot);
            const Expect expect = pending.expect;
            const Target* found = FindId(r.id);
            if (!found)
                Fail(r.offset,
                     "reference to id " + std::to_string(r.id) + ", which is not in the stream");
            const Target& t = *found;
            if (expect == Expect::String) {
                if (t.kind != TargetKind::String)
                    Fail(r.offset, "expected a reference to a string, id " + std::to_string(r.id) +
                                       " is an object");
                // The text is shared, but the records copy each one out.
                const Value s = strings_[t.index];
                // Each reference is charged, not each string, so one long text named many times
                // uses up the budget as if it stood there many times. Testing before subtracting
                // keeps the budget from wrapping.
                if (s.upper > copyBudget)
                    Fail(r.offset, "too many references to long strings for the size of the data");
                copyBudget -= s.upper;
                slot = s;
                continue;
            }
            if (t.kind != TargetKind::Node)
                Fail(r.offset, "expected a reference to an object, id " + std::to_string(r.id) +
                                   " is a string");
            const Node& target = doc_.nodes[t.index];
            // An object written in place belongs to the one value that holds it, so no other value
            // may point to it, even though it has an id.
            if (target.inPlace)
                Fail(r.offset, "reference to id " + std::to_string(r.id) +
                                   ", a value written in place, which cannot be shared");
            bool fits = false;
            switch (expect) {
                case Expect::Object:
                    // An array of class elements also counts as an object, so a member declared
                    // with a class type may refer to one. Primitive and string arrays do not fit
                    // there.
                    fits = target.kind == NodeKind::Object || target.kind == NodeKind::ClassArray;
                    break;
                case Expect::StringArray:
                    fits = target.kind == NodeKind::StringArray;
                    break;
                case Expect::PrimitiveArray:
                    // The element type must be the declared one as well, so an array of one
                    // primitive type cannot fill a member declared with another.
                    fits = target.kind == NodeKind::PrimitiveArray &&
                           target.elementType == r.primitive;
                    break;
                case Expect::String:
                    break;
            }
            if (!fits)
                Fail(r.offset, "reference to id " + std::to_string(r.id) + " (at offset " +
                                   std::to_string(t.offset) +
                                   "), which is not of the expected kind");
            slot = NodeRef{t.index};
        }
    }

    void ResolveRoot() {
        if (rootId_ == 0) {
            // A null root is a stream of one null; root id 0 before a graph is a damaged header
            // (one flipped bit), and reading it as "no record" would let defaults replace it.
            if (!doc_.nodes.empty() || !strings_.empty() || !doc_.libraries.empty())
                throw RecordError(1, "the header names root id 0 (no record), but records follow");
            doc_.root = Null{};
            return;
        }
        // The stream's first record was a null, so the root is null and the root id is not looked
        // up.
        if (nullRoot_) {
            doc_.root = Null{};
            return;
        }
        // Uses the index built by ResolveReferences. The root may be an object or an array, but
        // not a string or a value written in place; the error offset 1 is that of the root id in
        // the header.
        const Target* root = FindId(rootId_);
        if (!root)
            throw RecordError(1, "the header names root id " + std::to_string(rootId_) +
                                     ", which is not in the stream");
        if (root->kind == TargetKind::String) {
            throw RecordError(1, "expected the root to be an object, id " +
                                     std::to_string(rootId_) + " is a string");
        }
        if (doc_.nodes[root->index].inPlace)
            throw RecordError(
                1, "the root id " + std::to_string(rootId_) + " names a value written in place");
        doc_.root = NodeRef{root->index};
    }

    std::span<const uint8_t> data_;
    // The next byte to read; at most data_.size(), as the length is checked before it moves.
    size_t pos_ = 0;
    Document doc_;
    int32_t rootId_ = 0;
    bool nullRoot_ = false;
    bool sawRecord_ = false;
    // Members are initialized in the order of their declaration, so this must stay below data_,
    // whose size it uses. The allowance gives small streams room for null runs.
    size_t valuesLeft_ = data_.size() + kNullRunAllowance;
    std::vector<Target> ids_;
    std::vector<uint32_t> byId_;  // id - idBase_ to 1 + its index in ids_, 0 for none
    // The lowest id in the stream, which entry 0 of byId_ stands for. Used only while byId_ is
    // filled.
    int32_t idBase_ = 0;
    // From library ids in the stream to indexes in doc_.libraries.
    std::unordered_map<int32_t, int> libraries_;
    // From the ids of objects with a full class description to indexes in doc_.classes.
    std::unordered_map<int32_t, uint32_t> classByObject_;
    std::pair<int32_t, uint32_t> lastMeta_{0, 0};  // the last class found in classByObject_
    std::vector<Value> strings_;                   // string values by the index their ids name
    // In the order the references were read; each entry belongs to a value packed by Wait.
    std::vector<PendingRef> refs_;
    std::vector<Frame> stack_;  // FillNode's, kept between records
};

}  // namespace

// Each call has a Reader of its own, so calls share no state. The bytes must stay valid until it
// returns.
Document ReadDocument(std::span<const uint8_t> bytes) {
    return Reader(bytes).Run();
}

}  // namespace vornix::records
