// The real game binary run headless on a script, as a player's taps would drive it: level 1 is
// started from its splash and driven to the level-completed screen, which saves the reward.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "core/SaveSystem.h"
#include "editor/LevelFile.h"
#include "engine/ContentCheck.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/Prefs.h"
#include "engine/render/Image.h"
#include "profile/DailyRewards.h"

namespace vornix::testing {
namespace {

namespace fs = std::filesystem;

// Runs the real binary through the shell in a fresh folder, then reads back the two things it
// leaves on disk: the saved profile and the trace. This process plays nothing itself; it only
// loads the level's definition, to know how long to run and what the level should pay.
TEST(HeadlessBinaryTest, ScriptedRunCompletesLevelOne) {
    const fs::path binary = fs::path(VORNIX_BINARY_DIR) / "vornix";
    ASSERT_TRUE(fs::exists(binary)) << binary << " is not built";
    // The process id keeps test processes running side by side apart, and the removal clears what
    // an earlier process with the same id left. A failed ASSERT returns before the removal at the
    // end, so the folder then stays for a look.
    const fs::path dir = fs::temp_directory_path() / ("vornix-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // G switches the development build's god mode on, so the run survives without steering.
    std::ofstream(dir / "run.script") << "# god mode, then the splash's start button\n"
                                         "1 tap G\n"
                                         "3 click StartButton\n";
    engine::ContentCheck check;
    const auto level = LoadLevelDefinition(1, check);
    ASSERT_TRUE(level);
    // Ten seconds more than the level lasts, at sixty frames a second, to cover the splash and the
    // completed screen: a level of 40 seconds gives (40 + 10) * 60 = 3000 frames.
    const int frames = static_cast<int>((level->LevelTime + 10) * 60);
    const fs::path log = dir / "run.log";
    // The single quotes keep paths with spaces in one piece, and the error stream is joined after
    // the redirection so that both streams land in the log.
    const std::string command = "'" + binary.string() + "' --headless --dev --scene Level1" +
                                " --data-dir '" + (dir / "data").string() + "' --script '" +
                                (dir / "run.script").string() + "' --trace '" +
                                (dir / "run.jsonl").string() + "' --frames " +
                                std::to_string(frames) + " > '" + log.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(log).rdbuf();

    // The data folder is a setting of this whole process. It points at the run's folder just for
    // the load and is put back before the first assertion, because a failed ASSERT would leave the
    // function and later tests would work on the wrong folder.
    const std::string saved = engine::Files::DataDir();
    engine::Files::SetDataDir((dir / "data").string());
    SaveSystem::ResetForTests();
    auto profile = SaveSystem::LoadProfile();
    engine::Files::SetDataDir(saved);
    SaveSystem::ResetForTests();
    ASSERT_TRUE(profile) << "no profile saved";
    // The mode's level is the one to play next, so completing level 1 leaves it at 2.
    EXPECT_EQ(profile->LevelOf(GameModeId::Normal)->Level, 2);

    // The trace ends with what the level paid: its reward and its first stars' bonus.
    std::ifstream trace(dir / "run.jsonl");
    // The trace holds one JSON value a line. Without a trace file the last line stays empty and
    // the object check below fails.
    std::string line, last;
    while (std::getline(trace, line)) last = line;
    // With exceptions off, broken or empty text gives a discarded value that is not an object, so
    // the test fails showing the line instead of throwing.
    const auto reward = nlohmann::json::parse(last, nullptr, false);
    ASSERT_TRUE(reward.is_object()) << last;
    EXPECT_EQ(reward["event"], "reward");
    EXPECT_EQ(reward["money"], profile->Money);
    // The data folder started empty, so the purse holds this one level's pay: a reward of 100 and
    // a star bonus of 20 would have to save 120.
    EXPECT_EQ(profile->Money, level->MoneyReward + reward["starBonus"].get<int32_t>());
    fs::remove_all(dir);
}

// Where the menu's drifting cloud copies meet, nothing shows: no column of the cloud band stands
// out from both its neighbours the same way down a good part of the band (a copy drawn twice
// over the other makes a bright line the band's full height).
TEST(HeadlessBinaryTest, TheMenusDriftingCloudsShowNoSeam) {
    const fs::path binary = fs::path(VORNIX_BINARY_DIR) / "vornix";
    ASSERT_TRUE(fs::exists(binary)) << binary << " is not built";
    const fs::path dir = fs::temp_directory_path() / ("vornix-seam-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // Seen already today: the calendar would open by itself over the clouds.
    std::ofstream(dir / "data" / "prefs.json") << R"({"CalendarShownOn": "9999-12-31"})";
    // Two moments of the drift, so the copies meet at different places.
    for (const int frames : {600, 1333}) {
        SCOPED_TRACE(frames);
        const fs::path shot = dir / ("menu" + std::to_string(frames) + ".png");
        // At this resolution a pixel of the screenshot stands for one canvas unit, which the rows
        // of the band below rely on.
        const std::string command = "'" + binary.string() + "' --headless --resolution 1080x1920" +
                                    " --data-dir '" + (dir / "data").string() + "' --frames " +
                                    std::to_string(frames) + " --screenshot '" + shot.string() +
                                    "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::string error;
        const auto image = engine::Image::Load(shot.string(), &error);
        ASSERT_TRUE(image) << error;
        ASSERT_EQ(image->Width(), 1080);
        // The clouds' band: 600 canvas units from 460 below the top.
        constexpr int kTop = 470, kBottom = 1050;
        // Adds the three channels unweighted on a scale of 255, so a difference of 12 is four
        // 8-bit steps in all three.
        const auto brightness = [&](int x, int y) {
            const engine::Color c = image->PixelAt(x, y);
            return 255 * (c.r + c.g + c.b);
        };
        // The outermost columns are left out because the comparison needs a neighbour on both
        // sides.
        for (int x = 1; x + 1 < image->Width(); ++x) {
            int standingOut = 0;
            for (int y = kTop; y < kBottom; ++y) {
                const float here = brightness(x, y);
                const float left = here - brightness(x - 1, y);
                const float right = here - brightness(x + 1, y);
                // Both differences must have the same sign, which leaves out slopes. Between 300
                // and 302 a value of 320 differs by 20 and 18 and counts; in 300, 320, 340 it
                // differs by 20 and -20 and does not.
                if ((left > 12 && right > 12) || (left < -12 && right < -12)) ++standingOut;
            }
            // An eighth of the 580 rows is 72, so single cloud edges pass and a line through 72
            // rows or more fails.
            ASSERT_LT(standingOut, (kBottom - kTop) / 8) << "a seam at x " << x;
        }
    }
    fs::remove_all(dir);
}

// The claim is made in the child process under a given clock; the time, the day and the money it
// stored are then read back here.
TEST(HeadlessBinaryTest, ClockFlagDatesTheDailyClaim) {
    const fs::path binary = fs::path(VORNIX_BINARY_DIR) / "vornix";
    const fs::path dir = fs::temp_directory_path() / ("vornix-clock-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "run.script") << "5 click DailyRewardsButton\n"
                                         "10 click buttonClaim\n";
    const fs::path log = dir / "run.log";
    const std::string command =
        "'" + binary.string() + "' --headless --scene MainMenu --clock 2026-12-24T10:00:00+01:00" +
        " --data-dir '" + (dir / "data").string() + "' --script '" + (dir / "run.script").string() +
        "' --frames 30 > '" + log.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(log).rdbuf();

    // The expected amount comes from the calendar's own content, so changing a reward does not
    // break the test. The calendar must not be empty, as its first entry is read at the end.
    engine::ContentCheck check;
    const auto calendar = LoadDailyRewards(check);
    ASSERT_FALSE(calendar.empty());
    // Preferences and save are both read from the run's folder, so both are refreshed after each
    // change of folder. The values are copied out and the old folder restored before anything is
    // asserted.
    const std::string saved = engine::Files::DataDir();
    engine::Files::SetDataDir((dir / "data").string());
    engine::Prefs::Reload();
    SaveSystem::ResetForTests();
    const auto claimed =
        engine::DateTime::ParseRoundTrip(engine::Prefs::GetString(DailyRewards::LAST_REWARD_TIME));
    const int day = engine::Prefs::GetInt(DailyRewards::LAST_REWARD);
    const auto profile = SaveSystem::LoadProfile();
    engine::Files::SetDataDir(saved);
    engine::Prefs::Reload();
    SaveSystem::ResetForTests();

    ASSERT_TRUE(claimed) << std::ifstream(log).rdbuf();
    const auto start = engine::DateTime::ParseIso8601("2026-12-24T10:00:00+01:00", 0);
    // The stored time keeps the offset given on the command line, +01:00 or 60 minutes, whatever
    // zone the machine is in.
    EXPECT_EQ(claimed->offsetMinutes, 60);
    EXPECT_GE(claimed->TicksSince(*start), 0);
    // The clock runs on from the given moment, so the claim is dated a few frames after it and not
    // exactly at it.
    EXPECT_LT(claimed->TicksSince(*start), engine::DateTime::kTicksPerSecond) << "frame time only";
    EXPECT_EQ(day, 1);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->Money, calendar[0].reward);
    fs::remove_all(dir);
}

TEST(HeadlessBinaryTest, LinksPressedInAHeadlessRunNeverReachABrowser) {
    const fs::path binary = fs::path(VORNIX_BINARY_DIR) / "vornix";
    const fs::path dir = fs::temp_directory_path() / ("vornix-links-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "bin");
    // A copy of the content lets the menu's file be replaced without touching the source tree.
    fs::copy(fs::path(VORNIX_SOURCE_DIR) / "content", dir / "content", fs::copy_options::recursive);
    std::ofstream(dir / "content" / "menus.json")
        << R"({"storeDetailsPage": "", "websiteUrl": "https://a.example/", "shieldPrice": 10,
        "confirmPurchaseAbove": 0})";
    // A stand-in opener first on the path: it leaves a mark if anything calls it.
    const fs::path opener = dir / "bin" / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\ntouch '" << (dir / "opened").string() << "'\n";
    // A newly written file is not executable, and the search along the path would pass over it to
    // a real opener further on.
    fs::permissions(opener, fs::perms::owner_all);
    // A new player's calendar opens by itself first.
    std::ofstream(dir / "run.script") << "3 click buttonCloseWindow\n"
                                         "5 click AboutButton\n"
                                         "10 click OpenURLButton\n";
    const fs::path log = dir / "run.log";
    // Assignments in front of the command hold for that one process, so neither the path nor the
    // content folder of the tests changes.
    const std::string command =
        "PATH='" + (dir / "bin").string() + "':\"$PATH\" VORNIX_CONTENT_DIR='" +
        (dir / "content").string() + "' '" + binary.string() +
        "' --headless --scene MainMenu --data-dir '" + (dir / "data").string() + "' --script '" +
        (dir / "run.script").string() + "' --frames 20 > '" + log.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(log).rdbuf();
    const std::string printed{std::istreambuf_iterator<char>(std::ifstream(log).rdbuf()), {}};
    EXPECT_NE(printed.find("not opening https://a.example/"), std::string::npos) << printed;
    EXPECT_FALSE(fs::exists(dir / "opened"));
    fs::remove_all(dir);
}

// Bad files given to the binary are a clear message, never an abort; paths are shown in full.
TEST(HeadlessBinaryTest, BadFilesAreReportedAsWhatTheyAre) {
    const fs::path binary = fs::path(VORNIX_BINARY_DIR) / "vornix";
    const fs::path dir =
        fs::temp_directory_path() / ("vornix-badfiles-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    // A folder with the save file's name stands in for a save that exists but cannot be read.
    fs::create_directories(dir / "odd" / "PlayerData.save");
    struct Case {
        std::string args;
        int code;
        std::string output;
    };
    // A file named for a task that cannot go on without it ends with code 2; a missing or
    // unreadable save is reported but the game still runs and ends with 0. The path ./rel/../rel
    // must come out absolute and without its detour.
    const Case cases[] = {
        {"--headless --frames 2 --script folder", 2, "it is a directory"},
        {"records dump folder", 2, "it is a directory"},
        {"--headless --frames 2 --data-dir ./rel/../rel", 0,
         "Save file not found " + (dir / "rel" / "PlayerData.save").string()},
        {"--headless --frames 2 --data-dir odd", 0,
         "PlayerData.save in " + (dir / "odd").string() + " could not be read (it is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const fs::path log = dir / "run.log";
        // The change of folder makes the relative names in the cases resolve inside the test's own
        // folder.
        const std::string command = "cd '" + dir.string() + "' && '" + binary.string() + "' " +
                                    c.args + " > '" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        // The call returns a wait status, not an exit code. An abort fails one of these two
        // checks, either as a signal or as the shell's 128 plus the signal's number.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.code);
        std::ifstream in(log);
        const std::string output((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(output.find(c.output), std::string::npos) << output;
    }
    // The game must not have cleared away or replaced what it could not read.
    EXPECT_TRUE(fs::is_directory(dir / "odd" / "PlayerData.save"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vornix::testing
