// Test entry point: quiet logs and a private data directory, so no test touches a player's saves.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("VORNIX_TEST_LOG")) engine::Log::SetEcho(false);
    // Screens are checked in English unless a test picks a language; and the games the tests start
    // too.
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "C", 1);
    const auto dir =
        std::filesystem::temp_directory_path() / ("vornix-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Files::SetDataDir(dir.string());
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return result;
}
