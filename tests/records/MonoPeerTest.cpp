// Our record files against the reference serializer: the same bytes for the same values, and each
// side reads the other's files with every field equal.
#include <gtest/gtest.h>

#include <filesystem>

#include "MonoPeer.h"
#include "PeerCases.h"
#include "records/Reader.h"
#include "records/Writer.h"

namespace vornix {
namespace {

template <class Record>
void CheckAgainstPeer(const std::string& kind,
                      const std::vector<std::pair<std::string, Record>>& cases) {
    const std::string dir = testing::FreshTempDir("vornix-peer");
    ASSERT_FALSE(dir.empty());
    std::string out;
    ASSERT_EQ(testing::RunPeer({"write", kind, dir}, &out), 0) << out;
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(kind + " " + name);
        const engine::Bytes ours = records::WriteDocument(value.ToDocument());
        const engine::Bytes theirs =
            testing::ReadBytes(dir + "/mono-" + kind + "-" + name + ".bin");
        ASSERT_FALSE(theirs.empty());
        // A difference in bytes is not fatal, so the peer's file is still read and compared by
        // value.
        EXPECT_EQ(ours, theirs);
        const auto read = Record::FromDocument(records::ReadDocument(theirs));
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(*read == value);
        testing::WriteBytes(dir + "/ours-" + kind + "-" + name + ".bin", ours);
    }
    EXPECT_EQ(testing::RunPeer({"read", kind, dir}, &out), 0) << out;
    std::filesystem::remove_all(dir);
}

TEST(MonoPeer, SettingsFiles) {
    // Skipping works by returning from the current function, so the macro has to stand in the test
    // body itself.
    VORNIX_REQUIRE_MONO();
    CheckAgainstPeer("settings", testing::SettingsCases());
}

TEST(MonoPeer, ProfileFiles) {
    VORNIX_REQUIRE_MONO();
    CheckAgainstPeer("profile", testing::ProfileCases());
}

TEST(MonoPeer, LevelFiles) {
    VORNIX_REQUIRE_MONO();
    CheckAgainstPeer("level", testing::LevelCases());
}

}  // namespace
}  // namespace vornix
