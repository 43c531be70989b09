// Writes the streams the game writes (the settings, profile and level cases of the tests) into a
// folder, as the fuzzer's seed corpus.
#include <cstdio>
#include <string>

#include "../tests/records/PeerCases.h"
#include "engine/Files.h"
#include "records/Writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    int written = 0;
    auto put = [&](const std::string& name, const vornix::records::Document& doc) {
        std::string error;
        // A failed write is reported and left out of the count, and the seeds after it are still
        // attempted.
        if (!engine::Files::WriteAtomic(engine::Files::Join(dir, name),
                                        vornix::records::WriteDocument(doc), &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return;
        }
        ++written;
    };
    for (const auto& [name, v] : vornix::testing::SettingsCases())
        put("settings-" + name, v.ToDocument());
    for (const auto& [name, v] : vornix::testing::ProfileCases())
        put("profile-" + name, v.ToDocument());
    for (const auto& [name, v] : vornix::testing::LevelCases())
        put("level-" + name, v.ToDocument());
    put("null-root", vornix::records::Document{});
    std::printf("%d seeds in %s\n", written, dir.c_str());
    // One written seed is enough for exit code 0, even if others failed.
    return written > 0 ? 0 : 1;
}
