// The real game binary run headless on a script, as a player's taps would drive it: level 1 is
// started from its splash and driven to the level-completed screen, which saves the reward.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "profile/SaveSystem.h"

namespace vornix::testing {
namespace {

namespace fs = std::filesystem;

TEST(HeadlessBinaryTest, ScriptedRunCompletesLevelOne) {
    const fs::path binary = fs::path(VORNIX_BINARY_DIR) / "vornix";
    ASSERT_TRUE(fs::exists(binary)) << binary << " is not built";
    const fs::path dir = fs::temp_directory_path() / ("vornix-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // G switches the development build's god mode on, so the run survives without steering.
    std::ofstream(dir / "run.script") << "# god mode, then the splash's start button\n"
                                         "1 tap G\n"
                                         "3 click StartButton\n";
    const fs::path log = dir / "run.log";
    const std::string command =
        "'" + binary.string() + "' --headless --dev --scene Level1" + " --data-dir '" +
        (dir / "data").string() + "' --script '" + (dir / "run.script").string() + "' --trace '" +
        (dir / "run.jsonl").string() + "' --frames 2700 > '" + log.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(log).rdbuf();

    const std::string saved = engine::Files::DataDir();
    engine::Files::SetDataDir((dir / "data").string());
    SaveSystem::ResetForTests();
    auto profile = SaveSystem::LoadProfile();
    engine::Files::SetDataDir(saved);
    SaveSystem::ResetForTests();
    ASSERT_TRUE(profile) << "no profile saved";
    EXPECT_EQ(profile->Money, 100);
    EXPECT_EQ(profile->LevelOf(GameModeId::Normal)->Level, 2);

    // The trace ends with what the level paid.
    std::ifstream trace(dir / "run.jsonl");
    std::string line, last;
    while (std::getline(trace, line)) last = line;
    const auto reward = nlohmann::json::parse(last, nullptr, false);
    ASSERT_TRUE(reward.is_object()) << last;
    EXPECT_EQ(reward["event"], "reward");
    EXPECT_EQ(reward["money"], profile->Money);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vornix::testing
