// The reader against hand-made streams: what it must accept beyond the game's own form, and the
// untrusted input it must refuse with the offset and what it expected there.
#include "records/Reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/AllocationCounter.h"
#include "core/ProfileData.h"
#include "editor/LevelData.h"
#include "records/Json.h"
#include "records/RecordError.h"
#include "records/RecordMapping.h"
#include "records/Writer.h"

namespace vornix::records {
namespace {

// Builds a stream byte by byte.
struct Bytes {
    // Streams are put together record by record with a chaining builder, read with ReadDocument,
    // and either compared as a graph and written back to the same bytes, or refused with an error
    // that gives the offset. Object ids exist in the stream; in a Document, values refer to nodes
    // by index. Most expected offsets follow from the sizes of the builder's fixed pieces, so a
    // change to one of these moves them. The tests towards the end go past the reader, to its
    // memory use, the mapping to game records and the writer's own checks.
    engine::Bytes b;
    // Returns the builder itself so that calls can be chained. A chain on a temporary ends in .b,
    // which is copied out before the temporary goes.
    Bytes& U8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    // Lowest byte first: 1 becomes 01 00 00 00. The cast to unsigned comes before the shift, so -1
    // gives four ff bytes.
    Bytes& I32(int32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // Writes the length as a single byte, which holds for strings under 128 bytes. Longer ones
    // need a prefix of several bytes, written by hand where a test wants one.
    Bytes& Str(const std::string& s) {
        U8(static_cast<uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // 17 bytes: the kind and four 32-bit numbers. The root id is 1 unless told otherwise, so a
    // stream's main object is usually numbered 1. The third number is the major version, at offset
    // 9.
    Bytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    // The default id 2 is the one BoxClass names, so a Box needs this record before it.
    Bytes& Library(int32_t id = 2) { return U8(12).I32(id).Str(GameLibrary()); }
    // Class "Box" with one member "Next" of class Box, in the game's library 2.
    Bytes& BoxClass(int32_t id) {
        // Ends after the class description and does not write the value of Next. Whatever the
        // caller adds next is read as that value.
        return U8(5).I32(id).Str("Box").I32(1).Str("Next").U8(4).Str("Box").I32(2).I32(2);
    }
    Bytes& End() { return U8(11); }
};

// An empty result means that the stream was read, so a test that expects an error text fails if
// the reader accepts.
std::string ErrorOf(const engine::Bytes& bytes) {
    try {
        ReadDocument(bytes);
    } catch (const RecordError& e) {
        return e.what();
    }
    return "";
}

TEST(Reader, ResolvesReferencesForwardAndBackward) {
    // Box 1 -> Box 3 (defined later) -> Box 1 (defined earlier).
    const auto bytes = Bytes()
                           .Header()
                           .Library()
                           .BoxClass(1)
                           .U8(9)
                           .I32(3)
                           .U8(1)
                           .I32(3)
                           .I32(1)
                           .U8(9)
                           .I32(1)
                           .End()
                           .b;
    const Document doc = ReadDocument(bytes);
    ASSERT_TRUE(doc.root.IsNode());
    const uint32_t root = doc.root.index;
    const Value toSecond = doc.Values(doc.nodes[root])[0];
    ASSERT_TRUE(toSecond.IsNode());
    EXPECT_NE(root, toSecond.index);
    // Box 3's reference leads back to the very node of the root, not to a copy of it.
    EXPECT_EQ(doc.Values(doc.nodes[toSecond.index])[0], Value(NodeRef{root}));
    // The writer gives the same graph the same bytes back.
    EXPECT_EQ(WriteDocument(doc), bytes);
}

TEST(Reader, FindsIdsNumberedDenselyOrFarApart) {
    // Box 1 -> Box `far`, defined later; far ids are looked up in the sorted table.
    for (const int32_t far : {3, -1000000, 1000000}) {
        SCOPED_TRACE(far);
        const Bytes box = Bytes().Header().Library().BoxClass(1);
        // A reference record is 5 bytes, its kind and the id, and Box `far` starts right behind
        // it.
        const size_t farAt = box.b.size() + 5;  // after the reference
        // Stops before the value of the second Box's Next, so each check below can add its own: a
        // null, or a reference to an unknown id.
        const auto bytes = Bytes(box).U8(9).I32(far).U8(1).I32(far).I32(1);
        const Document doc = ReadDocument(Bytes(bytes).U8(10).End().b);
        ASSERT_TRUE(doc.root.IsNode());
        const Value next = doc.Values(doc.nodes[doc.root.index])[0];
        ASSERT_TRUE(next.IsNode());
        EXPECT_TRUE(doc.Values(doc.nodes[next.index])[0].IsNull());
        // A second definition of the far id, and a reference to one never defined.
        const size_t again = bytes.b.size() + 1;
        EXPECT_EQ(ErrorOf(Bytes(bytes).U8(10).U8(6).I32(far).Str("s").End().b),
                  "at offset " + std::to_string(again) + ": id " + std::to_string(far) +
                      " is defined twice (first at offset " + std::to_string(farAt) + ")");
        // The neighbour of a defined id is not defined itself, so a lookup that settles for the
        // nearest entry would be caught.
        EXPECT_EQ(ErrorOf(Bytes(bytes).U8(9).I32(far + 1).End().b),
                  "at offset " + std::to_string(bytes.b.size()) + ": reference to id " +
                      std::to_string(far + 1) + ", which is not in the stream");
    }
}

TEST(Reader, KeepsPrimitiveArraysOfEveryWidthBitForBit) {
    struct Case {
        PrimitiveType type;
        std::vector<uint8_t> elements;
    };
    const Case cases[] = {
        {PrimitiveType::Boolean, {0, 1, 2}},  // any byte but 0 is true, written back as 1
        {PrimitiveType::Byte, {0xff, 0}},
        {PrimitiveType::Int16, {0x34, 0x12, 0xff, 0xff}},
        {PrimitiveType::Single, {0x01, 0x00, 0xc0, 0x7f}},  // a NaN with a payload
        {PrimitiveType::Double, {1, 2, 3, 4, 5, 6, 7, 0x80, 0, 0, 0, 0, 0, 0, 0xf0, 0x7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PrimitiveName(c.type));
        const int width = PrimitiveWidth(c.type);
        // The elements are given as raw bytes, so the count depends on the width: four bytes of
        // Int16 are 2 elements.
        const auto count = static_cast<int32_t>(c.elements.size() / width);
        Bytes s;
        s.Header().U8(15).I32(1).I32(count).U8(static_cast<uint8_t>(c.type));
        s.b.insert(s.b.end(), c.elements.begin(), c.elements.end());
        const Document doc = ReadDocument(s.End().b);
        const Node& array = doc.nodes[doc.root.index];
        ASSERT_EQ(array.count, static_cast<uint32_t>(count));
        std::vector<uint8_t> expected = c.elements;
        // The bytes 0, 1, 2 are expected back as 0, 1, 1; the other types keep their bytes as they
        // are.
        if (c.type == PrimitiveType::Boolean)
            for (uint8_t& b : expected) b = b != 0;
        for (int32_t i = 0; i < count; ++i) {
            uint64_t bits = 0;
            // Puts the bytes together lowest first: 0x34, 0x12 becomes 0x1234.
            for (int k = 0; k < width; ++k) bits |= uint64_t{expected[i * width + k]} << (8 * k);
            // Compares bits and not numbers, because a NaN is not equal even to itself and its
            // payload would go unnoticed.
            EXPECT_EQ(doc.Element(array, static_cast<size_t>(i)), (Primitive{c.type, bits}));
        }
        Bytes written;
        written.Header().U8(15).I32(1).I32(count).U8(static_cast<uint8_t>(c.type));
        written.b.insert(written.b.end(), expected.begin(), expected.end());
        // End adds its byte to `written` itself, so the JSON check on the next line already has
        // the complete stream in written.b. Calling End there again would add a second end record.
        EXPECT_EQ(WriteDocument(doc), written.End().b);
        EXPECT_EQ(WriteDocument(JsonToDocument(DocumentToJson(doc))), written.b);
    }
}

TEST(Reader, NestsInPlaceObjectsWithoutRecursion) {
    // Two hundred thousand in-place Boxes inside each other: no stack grows with this.
    Bytes s;
    s.Header().Library().BoxClass(1);
    constexpr int kDepth = 200000;
    // The outermost in-place Box carries the class description under id -3. Those in the loop take
    // their class from it and have ids of their own, from -4 downwards.
    s.BoxClass(-3);
    for (int i = 1; i < kDepth; ++i) s.U8(1).I32(-3 - i).I32(-3);
    // The innermost Next is null, which also completes each Box around it.
    s.U8(10).End();
    const Document doc = ReadDocument(s.b);
    // One node for each in-place Box, and one for Box 1 that holds them.
    EXPECT_EQ(doc.nodes.size(), static_cast<size_t>(kDepth + 1));
    EXPECT_EQ(WriteDocument(doc), s.b);
}

TEST(Reader, AcceptsNullRunsAndLibrariesBeforeAnyRecord) {
    // The slots add up to 600: three nulls, the string in slot 3, 595 nulls in slots 4 to 598, and
    // the reference in slot 599. The library record between them takes no slot.
    const auto bytes = Bytes()
                           .Header()
                           .U8(17)
                           .I32(1)
                           .I32(600)
                           .U8(13)
                           .U8(3)
                           .U8(12)
                           .I32(7)
                           .Str("Elsewhere")
                           .U8(6)
                           .I32(5)
                           .Str("x")
                           .U8(14)
                           .I32(595)
                           .U8(9)
                           .I32(5)
                           .End()
                           .b;
    const Document doc = ReadDocument(bytes);
    ASSERT_TRUE(doc.root.IsNode());
    const std::span<const Value> a = doc.Values(doc.nodes[doc.root.index]);
    ASSERT_EQ(a.size(), 600u);
    EXPECT_EQ(doc.Text(a[3]), "x");
    // The last slot holds a reference to the string of slot 3 and has to give the same text.
    EXPECT_EQ(doc.Text(a[599]), "x");
    EXPECT_TRUE(a[598].IsNull());
}

TEST(Reader, RefusesBrokenStreamsSayingWhatAndWhere) {
    // Ends where the value of Box.Next is due, at offset 115, so a case built on it goes on with
    // that value.
    const Bytes box = Bytes().Header().Library().BoxClass(1);
    struct Case {
        const char* name;
        engine::Bytes bytes;
        const char* error;
    };
    // A first record after the header starts at offset 17, has its id at 18 and its next field at
    // 22, which is where the length errors point. Counts are checked against the bytes left:
    // 268435456 elements of 4 bytes need 1073741824, and only the end record's single byte
    // follows.
    const Case cases[] = {
        {"empty", {}, "at offset 0: expected the header record"},
        {"not a stream", {'P', 'K', 3, 4}, "at offset 0: expected the header record"},
        {"version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().b,
         "at offset 9: expected version 1.0, found 2.0"},
        {"no end", Bytes().Header().Library().b,
         "expected a record kind, found the end of the data"},
        {"unknown kind", Bytes().Header().U8(0x63).b,
         "at offset 17: expected a top-level record, found unknown record kind 99"},
        {"unsupported kind", Bytes().Header().U8(21).b, "found a remoting call record"},
        {"member count", Bytes().Header().Library().U8(5).I32(1).Str("Big").I32(1000000).b,
         "member count 1000000 needs at least 2000000 bytes"},
        {"array length", Bytes().Header().U8(15).I32(1).I32(0x10000000).U8(8).End().b,
         "at offset 22: array length 268435456 needs 1073741824 bytes, only 1 are left"},
        {"record array length", Bytes().Header().U8(17).I32(1).I32(0x7fffffff).End().b,
         "at offset 22: an array of 2147483647 values is more than the"},
        {"negative length", Bytes().Header().U8(17).I32(1).I32(-4).End().b,
         "at offset 22: expected an array length, found -4"},
        {"string length", Bytes().Header().U8(6).I32(1).U8(0x7f).U8('a').End().b,
         "at offset 22: a string of 127 bytes, only 2 are left"},
        {"long length prefix",
         Bytes().Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(1).b,
         "found a length over 2^31"},
        {"bad utf-8", Bytes().Header().U8(6).I32(1).U8(2).U8(0xc3).U8(0x28).End().b,
         "at offset 23: expected UTF-8 text for a string"},
        {"duplicate id", Bytes(box).U8(10).U8(6).I32(1).Str("again").End().b,
         "at offset 116: id 1 is defined twice (first at offset 84)"},
        {"dangling reference", Bytes(box).U8(9).I32(42).End().b,
         "at offset 115: reference to id 42, which is not in the stream"},
        {"root id 0 before a graph", Bytes().Header(0).Library().BoxClass(1).U8(10).End().b,
         "at offset 1: the header names root id 0 (no record), but records follow"},
        {"dangling root", Bytes().Header(5).U8(6).I32(1).Str("x").End().b,
         "the header names root id 5, which is not in the stream"},
        {"undefined library", Bytes().Header().U8(5).I32(1).Str("A").I32(0).I32(9).End().b,
         "at offset 28: expected the id of a library defined before, found 9"},
        {"undescribed class", Bytes().Header().U8(1).I32(1).I32(77).End().b,
         "at offset 22: expected the id of an earlier object with a full class description"},
        {"unknown member type",
         Bytes().Header().Library().U8(5).I32(1).Str("A").I32(1).Str("m").U8(9).b,
         "expected a member type, found the unknown type 9"},
        {"object member type",
         Bytes().Header().Library().U8(5).I32(1).Str("A").I32(1).Str("m").U8(2).b,
         "found the unsupported type Object"},
        {"duplicate member",
         Bytes().Header().Library().U8(5).I32(1).Str("A").I32(2).Str("m").Str("m").b,
         "member m of class A appears twice"},
        {"wrong value record", Bytes(box).U8(15).b,
         "expected an object, a reference or null for Box.Next, found record kind 15"},
        {"null run too long", Bytes().Header().U8(17).I32(1).I32(2).U8(13).U8(3).End().b,
         "expected a null count from 1 to the 2 elements left, found 3"},
        {"reference of the wrong kind", Bytes(box).U8(9).I32(3).U8(6).I32(3).Str("s").End().b,
         "expected a reference to an object, id 3 is a string"},
        {"reference to an in-place object", Bytes(box).BoxClass(-3).U8(9).I32(-3).End().b,
         "a value written in place, which cannot be shared"},
        {"trailing bytes", Bytes(box).U8(10).End().U8(0).b,
         "expected the end of the data after the end record, found 1 more bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = ErrorOf(c.bytes);
        // Looks for a part of the message, so some cases give the offset and others just the
        // wording.
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
}

TEST(Reader, MappingRefusesRecordsOfTheWrongClassOrLibrary) {
    // A Box where a game record is expected, and a game class from another library.
    const auto box = Bytes().Header().Library().BoxClass(1).U8(10).End().b;
    const Document boxDoc = ReadDocument(box);
    MappingReader reader(boxDoc);
    try {
        // The stream itself is sound, so the refusal comes from the mapping, which compares the
        // class name.
        reader.Root("ProfileData");
        FAIL() << "no error";
    } catch (const RecordError& e) {
        EXPECT_NE(std::string(e.what()).find("expected the root to be a record of class "
                                             "ProfileData, found class Box"),
                  std::string::npos)
            << e.what();
    }
    auto foreign = Bytes().Header().U8(12).I32(2).Str("Other, Version=1.0.0.0").b;
    // Skips the 17 bytes of the header and the library record, which is 6 bytes and the library's
    // name. The Box records then follow the other library, which has the same id 2.
    foreign.insert(foreign.end(), box.begin() + 17 + 6 + GameLibrary().size(), box.end());
    const Document doc = ReadDocument(foreign);
    MappingReader other(doc);
    // The class name matches here, so the library alone is the reason for the error.
    EXPECT_THROW(other.Root("Box"), RecordError);
}

// Streams shaped to make a reader allocate far more than they weigh. Each is read or refused,
// and the reader's memory stays within its documented bound either way.
TEST(Reader, MemoryStaysWithinASmallMultipleOfTheInput) {
    struct Case {
        const char* name;
        engine::Bytes bytes;
        // Set for the large profile alone; the three streams before it have to be refused.
        bool readable = false;
    };
    std::vector<Case> cases;
    {
        // String arrays that each claim every byte left, filled by one 5-byte null run.
        Bytes s;
        s.Header();
        const size_t size = 56000;
        for (int32_t id = 1; s.b.size() + 14 < size; ++id) {
            // The 9 bytes are this array's kind, id and length, so the claimed length equals the
            // bytes behind them and a check of one byte per element would let it pass. The first
            // array claims 56000 - 17 - 9 = 55974 values.
            const auto left = static_cast<int32_t>(size - s.b.size() - 9);
            // An array takes 14 bytes with its null run, so about 4,000 of them fit, and together
            // they claim over a hundred million values.
            s.U8(17).I32(id).I32(left).U8(14).I32(left);
        }
        cases.push_back({"null-run arrays", s.End().b});
    }
    {
        // A class of 2000 members whose first member holds the next one in place, 20,000 deep.
        Bytes s;
        s.Header().Library().U8(5).I32(1).Str("Wide").I32(2000);
        for (int m = 0; m < 2000; ++m) s.Str("m" + std::to_string(m));
        // The member types come first, in order: a class for the first member and a primitive for
        // the other 1999. Their details follow in the same order, the class name with its library,
        // then a Byte for each of the rest.
        s.U8(4);
        for (int m = 1; m < 2000; ++m) s.U8(0);
        s.Str("Wide").I32(2);
        for (int m = 1; m < 2000; ++m) s.U8(2);  // Byte
        s.I32(2);
        // A level costs 9 bytes but opens an object of 2000 members. Reserving them all would take
        // 40 million values for 180,000 bytes of input. The Byte members are never written.
        for (int level = 0; level < 20000; ++level) s.U8(1).I32(-2 - level).I32(1);
        cases.push_back({"wide in-place nesting", s.End().b});
    }
    {
        // One long string and a string array of references to it.
        Bytes s;
        s.Header().U8(17).I32(1).I32(20000).U8(6).I32(2);
        // The length in groups of seven bits, lowest first: 0x68 is 104, and 7 * 128 is 896,
        // together 1000.
        s.U8(0xe8).U8(0x07);  // 1000 bytes
        s.b.insert(s.b.end(), 1000, 'x');
        // A reference is 5 bytes for a text of 1000. Copying the text for each element would make
        // 20 million bytes out of about 100,000.
        for (int i = 1; i < 20000; ++i) s.U8(9).I32(2);
        cases.push_back({"string references", s.End().b});
    }
    {
        // What the game writes, for the scale of an honest file.
        ProfileData p;
        for (int i = 0; i < 5000; ++i)
            p.ClaimedAchievements.push_back("Achievement" + std::to_string(i));
        cases.push_back({"a large profile", WriteDocument(p.ToDocument()), true});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t peak = 0;
        std::string error;
        {
            // Lives just around the read, so building the streams is not counted. The peak is
            // taken before the counter goes out of scope.
            const engine::testing::AllocationCounter counter;
            try {
                ReadDocument(c.bytes);
            } catch (const RecordError& e) {
                error = e.what();
            }
            peak = counter.PeakBytes();
        }
        // A multiple of the input and a fixed allowance, so the bound grows with the stream's own
        // size and not with the lengths it claims.
        const size_t bound = kReaderBytesPerInputByte * c.bytes.size() + kReaderMemoryAllowance;
        EXPECT_LE(peak, bound) << error;
        EXPECT_EQ(error.empty(), c.readable) << error;
    }
}

TEST(Reader, LevelEnemiesDropNullsAndRefuseSharedOrForeignElements) {
    LevelData level;
    level.LevelName = "Rows";
    for (int i = 0; i < 4; ++i)
        level.Enemies.push_back({"Car" + std::to_string(i), 1.0f * i, i, 2.0f, {1, 2, 3}});
    const Document written = level.ToDocument();
    // The root's members: LevelName, NoOfLanes, WorldSpeed, Enemies.
    const uint32_t array = written.Values(written.nodes[written.root.index])[3].index;
    // These values refer to nodes by index, so they mean the same nodes in the copies of the
    // document made below.
    const std::span<const Value> elements = written.Values(written.nodes[array]);
    struct Case {
        const char* name;
        size_t slot;
        Value value;
        const char* error;  // empty: reads, without the enemy of that slot
    };
    // Putting element 0 into slot 2 makes two slots share one enemy. The third case uses the last
    // member of an enemy, which is an array and not a record.
    const Case cases[] = {
        {"null element", 1, Null{}, ""},
        {"shared element", 2, elements[0], "refers to an object that is also used elsewhere"},
        {"an array as element", 2, written.Values(written.nodes[elements[0].index])[4],
         "expected LevelData.Enemies element to be a record of class EnemyDataRecord, found an "
         "array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, so that one changed slot does not carry over to the next.
        Document doc = written;
        doc.Values(doc.nodes[array])[c.slot] = c.value;
        if (*c.error) {
            try {
                LevelData::FromDocument(doc);
                FAIL() << "no error";
            } catch (const RecordError& e) {
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            }
            continue;
        }
        std::vector<EnemyDataRecord> expected = level.Enemies;
        // A null in slot 1 leaves Car0, Car2 and Car3, in their old order.
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(c.slot));
        EXPECT_EQ(LevelData::FromDocument(doc)->Enemies, expected);
    }
}

TEST(Writer, RefusesValuesOutsideTheDocument) {
    LevelData level;
    level.Enemies.push_back({"Car", 1.0f, 0, 2.0f, {1, 2, 3}});
    const Document good = level.ToDocument();
    Document badString = good;
    // The string values stay, but the text they point into is gone.
    badString.text.clear();
    Document badRange = good;
    // The last node now claims one value more than is stored for it.
    badRange.nodes.back().count += 1;
    for (const Document* doc : {&badString, &badRange})
        EXPECT_THROW(WriteDocument(*doc), RecordError);
    // The unchanged document is written without error, so the errors above come from the two
    // changes.
    EXPECT_NO_THROW(WriteDocument(good));
}

}  // namespace
}  // namespace vornix::records
