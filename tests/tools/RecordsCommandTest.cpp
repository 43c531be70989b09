// "vornix records dump/encode": JSON that shows a record file and gives back its bytes.
#include "tools/RecordsCommand.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../CommandRun.h"
#include "../records/MonoPeer.h"
#include "../records/PeerCases.h"
#include "records/Reader.h"
#include "records/RecordMapping.h"
#include "records/Writer.h"

namespace vornix::records {
namespace {

using testing::CommandRun;

// Drives the records command over files in a fresh temporary directory and checks that a record
// file turned into JSON and back keeps its exact bytes. RoundTrip does this for the game's own
// documents and for a hand-built ring of odd values. DumpWithin instead forks a child with limited
// address space, where Discard counts the printed text without storing it and a pipe carries the
// count and errors back. The last test feeds broken input and expects exit code 2, a precise
// message and no output.
CommandRun Command(const std::vector<std::string>& args) {
    return testing::RunCapturing(RunRecordsCommand, args);
}

class RecordsCommandTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testing::FreshTempDir("vornix-records"); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Dumps the bytes, encodes the JSON, and returns the JSON after checking the bytes came back.
    std::string RoundTrip(const engine::Bytes& bytes) {
        // The file names are fixed, so each call overwrites the files of the one before and a test
        // may call this in a loop.
        testing::WriteBytes(dir + "/in.bin", bytes);
        const CommandRun dump = Command({"dump", dir + "/in.bin"});
        // EXPECT rather than ASSERT, since fatal assertions need a function that returns void and
        // this one returns the JSON.
        EXPECT_EQ(dump.code, 0) << dump.err;
        testing::WriteBytes(dir + "/in.json", engine::Bytes(dump.out.begin(), dump.out.end()));
        const CommandRun encode = Command({"encode", dir + "/in.json", dir + "/out.bin"});
        EXPECT_EQ(encode.code, 0) << encode.err;
        EXPECT_EQ(testing::ReadBytes(dir + "/out.bin"), bytes);
        return dump.out;
    }

    std::string dir;
};

TEST_F(RecordsCommandTest, DumpThenEncodeGivesBackTheGamesFiles) {
    for (const auto& [name, s] : testing::SettingsCases()) RoundTrip(WriteDocument(s.ToDocument()));
    for (const auto& [name, p] : testing::ProfileCases()) RoundTrip(WriteDocument(p.ToDocument()));
    for (const auto& [name, l] : testing::LevelCases()) RoundTrip(WriteDocument(l.ToDocument()));
    RoundTrip(WriteDocument(Document{}));  // a null root
}

TEST_F(RecordsCommandTest, DumpShowsClassesLibraryMembersInOrderAndResolvedReferences) {
    ProfileData p;
    // A repeated string and a null in one list: the dump has to show a value in each place, not a
    // pointer to the first "Rich".
    p.ClaimedAchievements = {"Rich", std::nullopt, "Rich"};
    const auto j = nlohmann::json::parse(RoundTrip(WriteDocument(p.ToDocument())));
    EXPECT_EQ(j["libraries"][0], GameLibrary());
    const auto& root = j["root"];
    EXPECT_EQ(root["class"], "ProfileData");
    // An index into the "libraries" array, whose entry 0 was checked above.
    EXPECT_EQ(root["library"], 0);
    std::vector<std::string> names;
    for (const auto& m : root["members"]) names.push_back(m["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"Money", "Car", "PurchasedCars", "PurchasedDecals",
                                               "UnlockedGameModes", "UnlockedLevels",
                                               "ClaimedAchievements", "ShieldPurchased"}));
    // The numeric positions here and below follow the name list just checked: 1 is Car, 5 is
    // UnlockedLevels and 6 is ClaimedAchievements.
    const auto& car = root["members"][1]["value"];
    EXPECT_EQ(car["class"], "CarData");
    EXPECT_EQ(car["members"][2]["value"]["items"], nlohmann::json::parse("[255.0,255.0,255.0]"));
    const auto& level = root["members"][5]["value"]["items"][0];
    EXPECT_EQ(level["members"][0]["value"]["class"], "GameModeId");
    EXPECT_EQ(level["members"][0]["value"]["inPlace"], true);
    EXPECT_EQ(root["members"][6]["value"]["items"],
              nlohmann::json::parse(R"(["Rich",null,"Rich"])"));
}

TEST_F(RecordsCommandTest, SharedCyclicDeepAndOddValuesComeBackToo) {
    Document doc;
    const int lib = doc.Library(GameLibrary());
    // Names and types pair up by position, five of each. Next has the type Box itself, which lets
    // the objects form a chain.
    ClassInfo box{"Box",
                  lib,
                  {"Next", "F", "D", "L", "B"},
                  {{BinaryType::Class, PrimitiveType::Int32, "Box", lib},
                   {BinaryType::Primitive, PrimitiveType::Single, {}, -1},
                   {BinaryType::Primitive, PrimitiveType::Double, {}, -1},
                   {BinaryType::Primitive, PrimitiveType::Int64, {}, -1},
                   {BinaryType::Primitive, PrimitiveType::Byte, {}, -1}}};
    const uint32_t cls = doc.Class(box);
    // A NaN with an extra payload bit, negative zero, the smallest subnormal, an inexact decimal
    // and infinity. Printing them as ordinary numbers could lose bits.
    const float odd[] = {std::bit_cast<float>(0x7fc00001u), -0.0f, 1e-45f, 0.1f,
                         std::bit_cast<float>(0x7f800000u)};
    constexpr uint32_t kChain = 100;  // deeper than the JSON nests objects
    for (uint32_t i = 0; i < kChain; ++i) {
        Node n;
        n.classIndex = cls;
        // Marks nodes 2, 5, 8 and so on up to 98. Node 0 stays out of this, as both the root and
        // the last node refer to it.
        n.inPlace = i % 3 == 2;
        // References are indices, so node i can name node i + 1 before that is added; node 99
        // names node 0 and closes the ring. The other values are raw bits: a double NaN with a
        // payload, the lowest Int64, and a byte above 127.
        const Value values[] = {i + 1 < kChain ? Value(NodeRef{i + 1}) : Value(NodeRef{0}),
                                Primitive::Single(odd[i % 5]),
                                Primitive{PrimitiveType::Double, 0x7ff8000000000001ull},
                                Primitive{PrimitiveType::Int64, 0x8000000000000000ull},
                                Primitive{PrimitiveType::Byte, 200}};
        doc.AddNode(n, values);
    }
    doc.root = NodeRef{0};
    const engine::Bytes bytes = WriteDocument(doc);
    // Shows first that the reader and writer agree without JSON, so a later failure points to the
    // dump or the encode. Bytes are compared because a NaN never equals itself.
    ASSERT_EQ(WriteDocument(ReadDocument(bytes)), bytes);
    const std::string json = RoundTrip(bytes);
    EXPECT_NE(json.find("\"objects\""), std::string::npos);
}

// Keeps nothing of what it is given but its length.
struct Discard : std::streambuf {
    // No buffer is set, so single characters arrive in overflow and blocks in xsputn, and both
    // must add to the count.
    size_t count = 0;
    int overflow(int c) override {
        ++count;
        return c;
    }
    std::streamsize xsputn(const char*, std::streamsize n) override {
        count += static_cast<size_t>(n);
        // Reporting fewer than n characters would put the stream in a failed state and end the
        // output early.
        return n;
    }
};

struct LimitedDump {
    // The exit code, or the negated signal number if the child was killed. It stays -1 when no
    // pipe could be made.
    int code = -1;
    size_t printed = 0;
    std::string err;
};

// `records dump` in a child process allowed `room` bytes of address space beyond what it holds
// at the start.
LimitedDump DumpWithin(const std::string& file, size_t room) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    // The limit and the redirected streams apply to the child alone, so the test process keeps its
    // own.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        Discard sink;
        std::ostringstream err;
        // A string stream here would hold the whole text and use up the very memory being
        // measured.
        std::cout.rdbuf(&sink);
        std::cerr.rdbuf(err.rdbuf());
        size_t pages = 0;
        // The first field of statm is the process's total size in pages. If it cannot be read,
        // pages stays 0 and the limit is room alone.
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%zu", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        // The limit counts bytes. With 5000 pages of 4096 bytes and 160 MiB of room it is 20480000
        // + 167772160 = 188252160.
        const rlim_t limit = pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) + room;
        const rlimit r{limit, limit};
        ::setrlimit(RLIMIT_AS, &r);
        const int code = RunRecordsCommand({"dump", file});
        // The count goes on the first line and the error text after it; the parent splits at the
        // first newline.
        const std::string text = std::to_string(sink.count) + "\n" + err.str();
        // _exit skips the exit handlers and stdio buffers inherited from the test process. Code 99
        // keeps a failed write apart from the expected 0 and 2.
        if (::write(pipeFds[1], text.data(), text.size()) < 0) ::_exit(99);
        ::_exit(code);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buf[4096];
    // Read ends only when no write end is open, hence the close above. Draining the pipe before
    // waitpid keeps a child with a long message from blocking on a full pipe.
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    LimitedDump run;
    // A crash cannot pass for an exit code: an abort, signal 6, becomes -6.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    const size_t line = text.find('\n');
    // A child that died before writing sent no newline, so printed stays 0 and err stays empty.
    if (line != std::string::npos) {
        run.printed = std::stoull(text.substr(0, line));
        run.err = text.substr(line + 1);
    }
    return run;
}

// A deep graph prints as many times its size as JSON; the dump streams it, so its memory stays
// near the document's, and running out of memory is a message with exit code 2, not a crash.
TEST_F(RecordsCommandTest, DeepStreamDumpsWithinBoundedMemoryAndFailsCleanlyWithout) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address space limit";
#endif
    Document doc;
    const int lib = doc.Library(GameLibrary());
    const uint32_t cls =
        doc.Class({"Box", lib, {"Next"}, {{BinaryType::Class, PrimitiveType::Int32, "Box", lib}}});
    constexpr uint32_t kChain = 200000;
    for (uint32_t i = 0; i < kChain; ++i) {
        Node n;
        n.classIndex = cls;
        // The chain ends in a null instead of looping back, so its depth equals its 200000
        // objects.
        const Value next = i + 1 < kChain ? Value(NodeRef{i + 1}) : Value(Null{});
        doc.AddNode(n, std::span<const Value>(&next, 1));
    }
    doc.root = NodeRef{0};
    const engine::Bytes bytes = WriteDocument(doc);
    testing::WriteBytes(dir + "/deep.bin", bytes);

    constexpr size_t kRoom = size_t{160} << 20;
    const LimitedDump roomy = DumpWithin(dir + "/deep.bin", kRoom);
    EXPECT_EQ(roomy.code, 0) << roomy.err;
    // Guards the test itself: the output must exceed 167772160 bytes, about 839 per object, or a
    // dump that built all its text in memory could pass too.
    EXPECT_GT(roomy.printed, kRoom) << "the text alone would not fit";

    // 1 MiB over 200000 objects is about 5 bytes each, too little to hold the document.
    const LimitedDump tight = DumpWithin(dir + "/deep.bin", size_t{1} << 20);
    EXPECT_EQ(tight.code, 2);
    EXPECT_NE(tight.err.find("not enough memory"), std::string::npos) << tight.err;
}

TEST_F(RecordsCommandTest, BadInputIsAClearErrorWithExitCode2) {
    // One byte is read, then the root id should start at offset 1, where only two bytes remain.
    testing::WriteBytes(dir + "/bad.bin", {0, 1, 2});
    testing::WriteBytes(dir + "/bad.json", {'{', '"', 'r'});
    const std::string badType = R"({"libraries": [], "root": {"class": "A", "members": [
        {"name": "x", "type": "Int32", "value": "seven"}]}})";
    testing::WriteBytes(dir + "/type.json", engine::Bytes(badType.begin(), badType.end()));
    // Valid JSON syntax, but 1e400 is beyond the largest double, about 1.8e308.
    const std::string huge = R"({"libraries": [], "root": {"class": "A", "members": [
        {"name": "x", "type": "Double", "value": 1e400}]}})";
    testing::WriteBytes(dir + "/huge.json", engine::Bytes(huge.begin(), huge.end()));
    // Brackets that balance, so only the nesting depth can be refused, and that has to happen
    // without exhausting the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    testing::WriteBytes(dir + "/deep.json", engine::Bytes(deep.begin(), deep.end()));
    const std::string dangling = R"({"libraries": [], "root": {"ref": 4}})";
    testing::WriteBytes(dir + "/ref.json", engine::Bytes(dangling.begin(), dangling.end()));
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"dump", dir + "/bad.bin"},
         "bad.bin is not a record file: at offset 1: expected the root id"},
        {{"dump", dir + "/missing.bin"}, "missing.bin: No such file or directory"},
        {{"dump", dir}, "it is a directory"},
        {{"encode", dir + "/bad.json", dir + "/o.bin"}, "the JSON cannot be parsed"},
        {{"encode", dir + "/type.json", dir + "/o.bin"}, "root.x: expected a Int32"},
        {{"encode", dir + "/huge.json", dir + "/o.bin"}, "number overflow"},
        {{"encode", dir + "/deep.json", dir + "/o.bin"}, "levels deep at offset"},
        {{"encode", dir + "/ref.json", dir + "/o.bin"}, "reference to id 4, which no object has"},
        {{"dump"}, "usage: vornix records dump FILE"},
        {{"frobnicate", "x"}, "usage:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const CommandRun r = Command(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        // Even a failed dump must leave standard output empty, so a caller that redirects it gets
        // no partial JSON.
        EXPECT_TRUE(r.out.empty());
    }
    // All encode cases name the same output file, so one check after the loop covers them all.
    EXPECT_FALSE(std::filesystem::exists(dir + "/o.bin"));
}

}  // namespace
}  // namespace vornix::records
