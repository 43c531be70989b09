// Writes the seed corpora of the fuzzers into DIR/<target>: the streams the game writes (the
// settings, profile and level cases of the tests), shapes that once made the record reader
// allocate far beyond the input, their JSON forms, the game's level files from CONTENT, a
// preference file, and an input script.
#include <cstdio>
#include <filesystem>
#include <string>

#include "../tests/records/PeerCases.h"
#include "engine/Files.h"
#include "records/Json.h"
#include "records/Writer.h"

namespace {

int written = 0;

void Put(const std::string& dir, const std::string& name, const engine::Bytes& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string error;
    if (!engine::Files::WriteAtomic(engine::Files::Join(dir, name), bytes, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return;
    }
    ++written;
}

engine::Bytes Text(const std::string& s) {
    return engine::Bytes(s.begin(), s.end());
}

// Builds a stream byte by byte.
struct Stream {
    engine::Bytes b;
    Stream& U8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Stream& I32(int32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Stream& Str(const std::string& s) {
        U8(static_cast<uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Stream& Header() { return U8(0).I32(1).I32(-1).I32(1).I32(0); }
};

// Arrays that claim every byte left, each filled by one null run.
engine::Bytes NullRunArrays() {
    Stream s;
    s.Header();
    for (int32_t id = 1; s.b.size() + 14 < 4000; ++id) {
        const auto left = static_cast<int32_t>(4000 - s.b.size() - 9);
        s.U8(17).I32(id).I32(left).U8(14).I32(left);
    }
    return s.U8(11).b;
}

// A wide class whose first member holds the next object in place.
engine::Bytes WideNesting() {
    Stream s;
    s.Header().U8(12).I32(2).Str("Vornix").U8(5).I32(1).Str("W").I32(64);
    for (int m = 0; m < 64; ++m) s.Str("m" + std::to_string(m));
    s.U8(4);
    for (int m = 1; m < 64; ++m) s.U8(0);
    s.Str("W").I32(2);
    for (int m = 1; m < 64; ++m) s.U8(2);
    s.I32(2);
    for (int level = 0; level < 200; ++level) s.U8(1).I32(-2 - level).I32(1);
    return s.U8(11).b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DIR CONTENT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const std::string records = dir + "/records";
    const std::string encode = dir + "/recordsencode";
    auto stream = [&](const std::string& name, const vornix::records::Document& doc) {
        Put(records, name, vornix::records::WriteDocument(doc));
        Put(encode, name + ".json", Text(vornix::records::DocumentToJson(doc)));
    };
    for (const auto& [name, v] : vornix::testing::SettingsCases())
        stream("settings-" + name, v.ToDocument());
    for (const auto& [name, v] : vornix::testing::ProfileCases())
        stream("profile-" + name, v.ToDocument());
    for (const auto& [name, v] : vornix::testing::LevelCases())
        stream("level-" + name, v.ToDocument());
    stream("null-root", vornix::records::Document{});
    Put(records, "null-run-arrays", NullRunArrays());
    Put(records, "wide-nesting", WideNesting());

    std::error_code ec;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(argv[2]) + "/levels", ec)) {
        if (const auto bytes = engine::Files::Read(e.path().string()))
            Put(dir + "/levelcontent", e.path().filename().string(), *bytes);
    }
    Put(dir + "/prefs", "prefs.json",
        Text("{\n  \"FinalReward\": 1,\n  \"LastReward\": 3,\n  \"LastRewardTime\": "
             "\"2026-12-23\"\n}"));
    Put(dir + "/prefs", "deep.json",
        Text("{\"a\": " + std::string(200, '[') + std::string(200, ']') + "}"));
    Put(dir + "/inputscript", "level1.txt",
        Text("# start the level, then dodge\n5 click StartButton\n120 tap Right\n300 press Left\n"
             "301 release Left\n400 pointer 540 960\n401 down\n402 up\n900 quit\n"));
    std::printf("%d seeds in %s\n", written, dir.c_str());
    return written > 0 ? 0 : 1;
}
