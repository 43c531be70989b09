/*
 * Exercises the life of the player's profile on disk: the first Instance() reads the file or
 * creates the defaults, Save() writes the copy in memory, and ResetForTests() drops that copy so
 * that the next use reads the disk again. LoadProfile() throws on a file it cannot accept, while
 * Instance() falls back to the defaults, keeps the reason in LoadError() and makes Save() refuse
 * to replace the file. Injected file faults stand in for disk errors and are cleared by passing 0
 * for the same operation. One test forks a real writer process and kills it in the middle of its
 * work.
 */
#include "core/SaveSystem.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "../engine/FaultInjection.h"
#include "../records/MonoPeer.h"
#include "../records/TempDataDir.h"
#include "core/UnreadableFiles.h"
#include "engine/App.h"
#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/ui/Notice.h"
#include "records/RecordError.h"
#include "records/RecordFile.h"
#include "records/Writer.h"

namespace vornix {
namespace {

using engine::LogLevel;
using engine::Log::Count;

class SaveSystemTest : public testing::TempDataDir {};

// With no file present, the first use logs one warning, builds the defaults and writes them at
// once, before any call to Save().
TEST_F(SaveSystemTest, FirstRunCreatesTheDefaultProfile) {
    const ProfileData& p = SaveSystem::Instance();
    EXPECT_EQ(Count(LogLevel::Warning, "Save file not found " + Path("PlayerData.save")), 1);
    ASSERT_TRUE(engine::Files::Exists(Path("PlayerData.save")));
    EXPECT_EQ(p.Money, 0);
    EXPECT_EQ(p.Car, (CarData{1, 0, {255.0f, 255.0f, 255.0f}, {255.0f, 255.0f, 255.0f}}));
    EXPECT_EQ(p.PurchasedCars, std::vector<int32_t>{1});
    EXPECT_TRUE(p.PurchasedDecals.empty());
    EXPECT_EQ(p.UnlockedGameModes, std::vector<GameModeId>{GameModeId::Normal});
    // Each game mode has its own entry from the start, in this order. Normal begins with level 1
    // unlocked and the other three with 0.
    const std::vector<std::optional<UnlockedLevel>> levels = {
        UnlockedLevel{GameModeId::Normal, 1}, UnlockedLevel{GameModeId::NewGamePlus, 0},
        UnlockedLevel{GameModeId::Hardcore, 0}, UnlockedLevel{GameModeId::TrueGamer, 0}};
    EXPECT_EQ(p.UnlockedLevels, levels);
    EXPECT_TRUE(p.ClaimedAchievements.empty());
    EXPECT_FALSE(p.ShieldPurchased);

    // A second use does not touch the file.
    std::filesystem::remove(Path("PlayerData.save"));
    // The same address means that the profile was cached. Had the second call gone to the disk, it
    // would have found no file and created one again.
    EXPECT_EQ(&SaveSystem::Instance(), &p);
    EXPECT_FALSE(engine::Files::Exists(Path("PlayerData.save")));
}

TEST_F(SaveSystemTest, FirstRunFileIsWhatTheReferenceSerializerWrites) {
    VORNIX_REQUIRE_MONO();
    SaveSystem::Instance();
    std::string out;
    // The peer writes its own default profile into the same folder under another name, so the two
    // files can be compared byte for byte.
    ASSERT_EQ(testing::RunPeer({"write", "profile", dir}, &out), 0) << out;
    EXPECT_EQ(testing::ReadBytes(Path("PlayerData.save")),
              testing::ReadBytes(Path("mono-profile-defaults.bin")));
}

TEST_F(SaveSystemTest, SavedProfileReadsBackFieldByField) {
    ProfileData& p = SaveSystem::Instance();
    p.Money = 4200;
    p.Car.Color = SaveSystem::ToRgbArray(engine::Color{0.2f, 0.4f, 0.6f, 0.5f});
    p.PurchasedCars = {1, 4};
    p.UnlockedGameModes = {GameModeId::Normal, GameModeId::NewGamePlus};
    p.LevelOf(GameModeId::NewGamePlus)->Level = 1;
    // The list holds a null and a repeated name, so a reader that skipped nulls or removed
    // duplicates would fail the comparison.
    p.ClaimedAchievements = {"FirstLevel", std::nullopt, "FirstLevel"};
    // A copy, because p refers to the live profile that ResetForTests() is about to drop.
    const ProfileData saved = p;
    ASSERT_TRUE(SaveSystem::Save());
    SaveSystem::ResetForTests();
    EXPECT_EQ(SaveSystem::Instance(), saved);
    EXPECT_EQ(SaveSystem::Instance().Car.Color, (RgbArray{0.2f, 0.4f, 0.6f}));
}

TEST_F(SaveSystemTest, NullRootIsReplacedByTheDefaults) {
    // A document without a root is a well-formed file that holds no profile. It is handled apart
    // from a missing file, which warns, and from a damaged one, which is kept.
    testing::WriteBytes(Path("PlayerData.save"), records::WriteDocument(records::Document{}));
    EXPECT_EQ(SaveSystem::Instance(), ProfileData{});
    EXPECT_EQ(Count(LogLevel::Warning, ""), 0);
    SaveSystem::ResetForTests();
    // Reading the file afresh yields a profile, so the defaults were written over the null root
    // and not just held in memory.
    EXPECT_TRUE(SaveSystem::LoadProfile().has_value());
}

TEST_F(SaveSystemTest, UnreadableProfileIsKeptAndPlayGoesOnUnsaved) {
    // A valid record file of the wrong class: it parses as a document, and the refusal comes from
    // the class not being ProfileData.
    const engine::Bytes settings = records::WriteDocument(SettingsData{}.ToDocument());
    testing::WriteBytes(Path("PlayerData.save"), settings);
    EXPECT_THROW(SaveSystem::LoadProfile(), records::RecordError);

    ProfileData& p = SaveSystem::Instance();
    EXPECT_EQ(p, ProfileData{});
    // Instance() turns the exception into this message. It names the file, its folder and the
    // class that was expected, and the same text goes to the log.
    const std::string& message = SaveSystem::LoadError();
    EXPECT_NE(message.find("Your profile PlayerData.save in " + dir), std::string::npos) << message;
    EXPECT_NE(message.find("ProfileData"), std::string::npos) << message;
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Warning, message));

    p.Money = 50;
    // Save() refuses, but the change of Money stays in memory, so the session can go on while the
    // file keeps its bytes.
    EXPECT_FALSE(SaveSystem::Save());
    EXPECT_EQ(SaveSystem::Instance().Money, 50);
    EXPECT_EQ(testing::ReadBytes(Path("PlayerData.save")), settings);
}

// One flipped bit in the header turns the root id into 0 ("no record"): the file is damaged,
// not empty, so it is kept and the player told rather than replaced by the defaults.
TEST_F(SaveSystemTest, FlippedRootIdBitKeepsTheProfileAndTellsThePlayer) {
    ProfileData rich;
    rich.Money = 5000;
    engine::Bytes bytes = records::WriteDocument(rich.ToDocument());
    // Guards the assumption about the layout: if the root id moved, the flip below would damage
    // some other field and the test would prove nothing.
    ASSERT_EQ(bytes[1], 1) << "the root id follows the header's kind byte";
    // 1 XOR 1 is 0, so the root id now says "no record" while the profile's records still follow
    // it. That is what sets this file apart from the null root, which is replaced.
    bytes[1] ^= 1;
    testing::WriteBytes(Path("PlayerData.save"), bytes);
    engine::Engine game;
    EXPECT_EQ(SaveSystem::Instance(), ProfileData{});
    EXPECT_NE(SaveSystem::LoadError().find("root id 0"), std::string::npos)
        << SaveSystem::LoadError();
    EXPECT_TRUE(ReportUnreadableFiles(game));
    SaveSystem::Instance().Money = 1;
    EXPECT_FALSE(SaveSystem::Save());
    EXPECT_EQ(testing::ReadBytes(Path("PlayerData.save")), bytes);
}

// One failing read at start costs nothing: a later frame's first use reads the profile again,
// before anything is changed or saved. A file that stays unreadable is saved over only once the
// player removes it, as the notice promises.
TEST_F(SaveSystemTest, PassingReadErrorIsReadAgainAndARemovedFileBringsSavingBack) {
    ProfileData rich;
    rich.Money = 5000;
    testing::WriteBytes(Path("PlayerData.save"), records::WriteDocument(rich.ToDocument()));
    engine::Engine game;
    // The fault hits reads of this file only and stays in force until it is cleared with an error
    // of 0.
    engine::testing::InjectFault(engine::Files::FileOp::Read, EIO, "PlayerData.save");
    EXPECT_EQ(SaveSystem::Instance(), ProfileData{});
    EXPECT_FALSE(SaveSystem::LoadError().empty());
    engine::testing::InjectFault(engine::Files::FileOp::Read, 0);
    EXPECT_EQ(SaveSystem::Instance().Money, 0) << "read again in a later frame, not at once";
    // The retry is tied to the frame: the use before this call still sees the defaults, the use
    // after it reads the file.
    game.Frame(0.016);
    EXPECT_EQ(SaveSystem::Instance().Money, 5000);
    EXPECT_TRUE(SaveSystem::LoadError().empty());
    SaveSystem::Instance().Money += 7;
    ASSERT_TRUE(SaveSystem::Save());
    // 5000 from the file plus the 7 added after the retry. Had the defaults been kept, the file
    // would now hold 7.
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, 5007);

    // Damaged for good: never saved over, until it is removed.
    SaveSystem::ResetForTests();
    const engine::Bytes settings = records::WriteDocument(SettingsData{}.ToDocument());
    testing::WriteBytes(Path("PlayerData.save"), settings);
    SaveSystem::Instance().Money = 20;
    // Every frame allows another read of the file, and each one fails again, so Save() has to go
    // on refusing however many frames pass.
    for (int frame = 0; frame < 5; ++frame) {
        game.Frame(0.016);
        EXPECT_FALSE(SaveSystem::Save());
    }
    EXPECT_EQ(testing::ReadBytes(Path("PlayerData.save")), settings);
    std::filesystem::remove(Path("PlayerData.save"));
    // With the file gone there is nothing left to protect, so the 20 held in memory since the
    // failed read is written and the error is cleared.
    ASSERT_TRUE(SaveSystem::Save());
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, 20);
    EXPECT_TRUE(SaveSystem::LoadError().empty());
}

// A disk error is never taken for a first run: the profile is kept and never overwritten, not
// even by a save once the error has passed (a later frame reads the file again first).
TEST_F(SaveSystemTest, ProfileThatCannotBeReachedIsKeptAndNeverOverwritten) {
    ProfileData rich;
    rich.Money = 5000;
    const engine::Bytes saved = records::WriteDocument(rich.ToDocument());
    struct Case {
        engine::Files::FileOp op;
        int error;
        const char* reason;
    };
    // The failures cover looking up the file, opening it and reading it. An error at the first
    // step is the one most easily mistaken for "no such file", which would create a default
    // profile.
    const Case cases[] = {
        {engine::Files::FileOp::Status, EIO, "Input/output error"},
        {engine::Files::FileOp::Status, EACCES, "Permission denied"},
        {engine::Files::FileOp::Open, EACCES, "Permission denied"},
        {engine::Files::FileOp::Read, EIO, "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        SaveSystem::ResetForTests();
        testing::WriteBytes(Path("PlayerData.save"), saved);
        engine::testing::InjectFault(c.op, c.error, "PlayerData.save");
        EXPECT_EQ(SaveSystem::Instance(), ProfileData{});
        // Cleared before Save(), so the refusal below comes from the remembered load failure and
        // not from the fault itself. No frame runs in this test, so no retry takes place either.
        engine::testing::InjectFault(c.op, 0);
        EXPECT_NE(SaveSystem::LoadError().find(c.reason), std::string::npos)
            << SaveSystem::LoadError();
        SaveSystem::Instance().Money = 1;
        EXPECT_FALSE(SaveSystem::Save());
        EXPECT_EQ(testing::ReadBytes(Path("PlayerData.save")), saved);
    }
}

TEST_F(SaveSystemTest, SomethingElseAtTheSavePathIsReportedAsWhatItIs) {
    std::filesystem::create_directory(Path("PlayerData.save"));
    EXPECT_EQ(SaveSystem::Instance(), ProfileData{});
    EXPECT_NE(SaveSystem::LoadError().find("it is a directory"), std::string::npos)
        << SaveSystem::LoadError();
    // Nothing was logged as missing, so the directory was not taken for a first run.
    EXPECT_EQ(Count(LogLevel::Warning, "not found"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(Path("PlayerData.save")));
}

TEST_F(SaveSystemTest, OversizedProfileIsRefusedUnread) {
    // One byte over the limit. The zeros are no valid record either, so the message is checked for
    // the size to show which rule refused the file.
    testing::WriteBytes(Path("PlayerData.save"), engine::Bytes(records::kRecordFileLimit + 1, 0));
    EXPECT_THROW(SaveSystem::LoadProfile(), records::RecordError);
    EXPECT_EQ(SaveSystem::Instance(), ProfileData{});
    EXPECT_NE(SaveSystem::LoadError().find("more than the"), std::string::npos)
        << SaveSystem::LoadError();
}

// A full disk loses nothing: the profile stays in memory and the next save point writes it.
TEST_F(SaveSystemTest, FailedSaveKeepsTheChangesAndTheNextSaveWritesThem) {
    SaveSystem::Instance().Money = 7;
    engine::testing::InjectFault(engine::Files::FileOp::Write, ENOSPC);
    EXPECT_FALSE(SaveSystem::Save());
    // The failure is remembered until a save succeeds, which is checked further down.
    EXPECT_TRUE(SaveSystem::SaveFailing());
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Warning, "No space left on device"));
    EXPECT_EQ(SaveSystem::Instance().Money, 7);
    // Failing before the game ran, the player is told at the first failure while it does.
    {
        // The failure above happened without an engine to show a notice in. This one is the first
        // with a game running, so it has to be shown even though saving was already failing.
        engine::Engine game;
        EXPECT_FALSE(SaveSystem::Save());
        EXPECT_TRUE(engine::Notice::IsShowing(game));
    }
    engine::testing::InjectFault(engine::Files::FileOp::Write, 0);
    ASSERT_TRUE(SaveSystem::Save());
    EXPECT_FALSE(SaveSystem::SaveFailing());
    SaveSystem::ResetForTests();
    EXPECT_EQ(SaveSystem::Instance().Money, 7);
}

// A writer killed at any moment leaves the old profile or the new one, never a torn file.
// VORNIX_KILL_ROUNDS sets the number of kills (docs/records.md records a long run).
TEST_F(SaveSystemTest, KilledWriterLeavesAWholeProfile) {
    // The long list makes each write bigger, which gives a kill more chance of landing inside one.
    // Its length also serves as the check that a profile came back whole.
    SaveSystem::Instance().ClaimedAchievements.assign(2000, std::string("Achievement"));
    ASSERT_TRUE(SaveSystem::Save());
    // The fixed seed makes the delays the same on every run, though the scheduler still decides
    // where a kill lands.
    std::mt19937 random(1234);
    int32_t lastMoney = 0;
    const char* rounds = std::getenv("VORNIX_KILL_ROUNDS");
    // Unset means 12 rounds. Text that is not a number gives 0 from atoi and is raised to 1, so at
    // least one kill always happens.
    const int kills = rounds ? std::max(1, std::atoi(rounds)) : 12;
    for (int round = 0; round < kills; ++round) {
        // The child sends one byte through the pipe once its first save has returned, so the
        // parent does not kill it before it has begun to write.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            ProfileData& p = SaveSystem::Instance();
            bool signalled = false;
            // The loop has no exit: the child runs until it is killed and never reaches the test's
            // own cleanup. Counting on from lastMoney makes the saved values grow across rounds.
            for (int32_t money = lastMoney + 1;; ++money) {
                p.Money = money;
                SaveSystem::Save();
                if (!signalled) {
                    signalled = ::write(ready[1], "r", 1) == 1;
                }
            }
        }
        ::close(ready[1]);
        // No assertion before the kill: the child must never outlive the test.
        char c;
        // The parent has closed its own write end, so if the child dies early the read returns 0
        // instead of blocking for good.
        const bool started = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        // Waits between 0 and 19999 microseconds, so that the kills land at different points of
        // the save loop.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Checked only now that the child has been killed and reaped.
        ASSERT_TRUE(started);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Drops the parent's cached profile, so that the child forked in the next round starts
        // from the file as this kill left it.
        SaveSystem::ResetForTests();
        std::optional<ProfileData> read;
        ASSERT_NO_THROW(read = SaveSystem::LoadProfile()) << "round " << round;
        ASSERT_TRUE(read.has_value());
        // The money may not fall below the last round's value: the file holds either the profile
        // from before the interrupted save or a later one.
        EXPECT_GE(read->Money, lastMoney);
        EXPECT_EQ(read->ClaimedAchievements.size(), 2000u);
        lastMoney = read->Money;
    }
    EXPECT_GT(lastMoney, 0);
    // Starting the game clears what killed saves left behind, before any save; other files stay.
    testing::WriteBytes(Path("PlayerData.save.tmp.k1ll3d"), {1, 2, 3});
    // This name contains ".tmp." too, but it does not follow the pattern of a save's leftover, so
    // the cleanup has to spare it.
    testing::WriteBytes(Path("notes.tmp.txt"), {1});
    engine::AppOptions options;
    options.headless = true;
    options.scene = "Empty";
    options.dataDir = dir;
    engine::App app(options, engine::MakeHeadlessBackend());
    app.GetEngine().RegisterScene("Empty", [](engine::Engine&) {});
    std::string error;
    ASSERT_TRUE(app.Start(&error)) << error;
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        left.push_back(e.path().filename().string());
    // Directory order is unspecified. After sorting, the capital P comes before the small n.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"PlayerData.save", "notes.tmp.txt"}));
}

TEST(SaveSystem, ToRgbArrayDropsAlpha) {
    EXPECT_EQ(SaveSystem::ToRgbArray(engine::Color{0.2f, 0.4f, 0.6f, 0.5f}),
              (RgbArray{0.2f, 0.4f, 0.6f}));
}

}  // namespace
}  // namespace vornix
