/*
 * Exercises the settings file through the same kind of life as the profile: the first Instance()
 * reads it or creates the defaults, Save() writes the copy in memory, and ResetForTests() drops
 * that copy so that the next use goes back to the disk. LoadSettings() throws on a file it cannot
 * accept, while Instance() answers with the defaults and keeps the reason in LoadError(). After
 * such a failure Save() refuses, so the file on disk stays as it was found.
 */
#include "core/SettingsSystem.h"

#include <gtest/gtest.h>

#include "../records/MonoPeer.h"
#include "../records/TempDataDir.h"
#include "records/RecordError.h"
#include "records/Writer.h"

namespace vornix {
namespace {

using engine::LogLevel;
using engine::Log::Count;

class SettingsSystemTest : public testing::TempDataDir {};

TEST_F(SettingsSystemTest, FirstRunCreatesTheDefaultsOnceAndWarnsOnce) {
    const SettingsData& s = SettingsSystem::Instance();
    EXPECT_EQ(s, (SettingsData{true, true, GameModeId::Normal}));
    EXPECT_EQ(Count(LogLevel::Warning, "Settings file not found " + Path("Vornix.settings")), 1);
    ASSERT_TRUE(engine::Files::Exists(Path("Vornix.settings")));

    // A second use neither reads nor writes the file.
    std::filesystem::remove(Path("Vornix.settings"));
    // The address is the same, so the settings came from memory. The count below stays at 1
    // because a second look at the disk would have warned again.
    EXPECT_EQ(&SettingsSystem::Instance(), &s);
    EXPECT_FALSE(engine::Files::Exists(Path("Vornix.settings")));
    EXPECT_EQ(Count(LogLevel::Warning, "Settings file not found"), 1);
}

TEST_F(SettingsSystemTest, FirstRunFileIsWhatTheReferenceSerializerWrites) {
    VORNIX_REQUIRE_MONO();
    SettingsSystem::Instance();
    std::string out;
    ASSERT_EQ(testing::RunPeer({"write", "settings", dir}, &out), 0) << out;
    // Both files lie in the same folder under different names; any difference in bytes means the
    // two serializers disagree on the defaults.
    EXPECT_EQ(testing::ReadBytes(Path("Vornix.settings")),
              testing::ReadBytes(Path("mono-settings-defaults.bin")));
}

TEST_F(SettingsSystemTest, SavedChangesReadBackInANewProcess) {
    SettingsData& s = SettingsSystem::Instance();
    s.MusicEnabled = false;
    s.GameMode = GameModeId::Hardcore;
    ASSERT_TRUE(SettingsSystem::Save());
    // Dropping the cached copy stands in for a restart. The values saved above differ from the
    // defaults, so falling back to the defaults could not pass.
    SettingsSystem::ResetForTests();
    EXPECT_EQ(SettingsSystem::Instance(), (SettingsData{false, true, GameModeId::Hardcore}));
    EXPECT_TRUE(SettingsSystem::LoadError().empty());
}

TEST_F(SettingsSystemTest, NullRootIsReplacedByDefaultsWithoutWarning) {
    testing::WriteBytes(Path("Vornix.settings"), records::WriteDocument(records::Document{}));
    EXPECT_EQ(SettingsSystem::Instance(), SettingsData{});
    // Unlike a missing file, a null root is replaced silently.
    EXPECT_EQ(Count(LogLevel::Warning, ""), 0);
    SettingsSystem::ResetForTests();
    EXPECT_TRUE(SettingsSystem::LoadSettings().has_value());
}

TEST_F(SettingsSystemTest, UnreadableFileIsKeptAndReportedAndNeverSavedOver) {
    // Three ways to be unreadable: bytes that are no record file, a real file cut to half its
    // length, and a well-formed file that holds a ProfileData instead.
    const std::vector<std::pair<std::string, engine::Bytes>> cases = {
        {"garbage", {'n', 'o', 't', ' ', 'a', ' ', 'r', 'e', 'c', 'o', 'r', 'd'}},
        {"truncated",
         [] {
             auto b = records::WriteDocument(SettingsData{}.ToDocument());
             b.resize(b.size() / 2);
             return b;
         }()},
        {"another class",
         [] {
             ProfileData p;
             return records::WriteDocument(p.ToDocument());
         }()},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Without the reset, the next case would go on with the settings and the error of the case
        // before.
        SettingsSystem::ResetForTests();
        // The warning looked for below has to come from this case, so the earlier ones are cleared
        // away.
        engine::Log::ClearCapture();
        testing::WriteBytes(Path("Vornix.settings"), bytes);
        EXPECT_THROW(SettingsSystem::LoadSettings(), records::RecordError);

        SettingsData& s = SettingsSystem::Instance();
        EXPECT_EQ(s, SettingsData{});
        const std::string& message = SettingsSystem::LoadError();
        EXPECT_NE(message.find("Vornix.settings"), std::string::npos) << message;
        EXPECT_NE(message.find(dir), std::string::npos) << message;
        EXPECT_NE(message.find("left untouched"), std::string::npos) << message;

        s.SoundsEnabled = false;
        EXPECT_FALSE(SettingsSystem::Save());
        EXPECT_TRUE(engine::Log::Contains(LogLevel::Warning, "Settings not saved"));
        EXPECT_EQ(testing::ReadBytes(Path("Vornix.settings")), bytes);
        // Play goes on with the same in-memory settings.
        EXPECT_FALSE(SettingsSystem::Instance().SoundsEnabled);
    }
}

TEST_F(SettingsSystemTest, GameModeOutsideTheFourIsRejected) {
    records::Document doc = SettingsData{}.ToDocument();
    // Replaces the first value of each in-place node with 7, which is none of the four modes. The
    // file itself stays well formed, so the refusal has to come from checking the value.
    for (records::Node& n : doc.nodes)
        if (n.inPlace) doc.Values(n)[0] = records::Primitive::Int32(7);
    testing::WriteBytes(Path("Vornix.settings"), records::WriteDocument(doc));
    EXPECT_THROW(SettingsSystem::LoadSettings(), records::RecordError);
}

}  // namespace
}  // namespace vornix
