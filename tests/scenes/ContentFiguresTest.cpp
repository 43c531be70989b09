// docs/content.md's table of what each level sends and the money a Normal player can collect are
// the content's own figures: recomputed here from the level files.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "core/GameModes.h"
#include "editor/LevelFile.h"
#include "engine/ContentCheck.h"
#include "scenes/LevelKinds.h"

namespace vornix::testing {
namespace {

// Rebuilds the level table of docs/content.md from the level files and compares it with the text
// between two marker comments in that document. Figures() loads the levels in order, writes a
// Markdown row for each and keeps a running total for the closing sentence. The comparison is
// character by character, so a change to the content or to the row layout needs the document's
// block replaced with the text the failing test prints. A second test uses the same per-level
// lists of new kinds to check where each kind is introduced.
constexpr const char* kBegin = "<!-- figures from the level files: ContentFiguresTest -->";
constexpr const char* kEnd = "<!-- end of the figures -->";

// Zero becomes an empty cell, so a row shows only what the level really sends.
std::string Count(size_t n) {
    return n == 0 ? "" : std::to_string(n);
}

// The block as the content makes it.
std::string Figures() {
    std::ostringstream out;
    out << "| level | lanes | night | seconds | police | puddles | barriers | cones | bombs | nitros | "
           "time-shifts | teleports | money pickups | reward | new |\n"
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    int64_t total = 0;
    const float multiplier = GameModes::Get(GameModeId::Normal).MoneyMultiplier;
    for (int32_t n = 1; n <= kLevelCount; ++n) {
        engine::ContentCheck check;
        const auto level = LoadLevelDefinition(n, check);
        // The error text is returned in place of the table. It cannot match the document, so the
        // comparison fails and prints which level was at fault.
        if (!level || !check.Ok()) return "level " + std::to_string(n) + " cannot be read";
        std::map<std::string, size_t> obstacles;
        for (const auto& row : level->Obstacles) ++obstacles[row.Template];
        std::map<PickupType, size_t> pickups;
        int64_t money = 0;
        for (const SpawnPickupRecord& row : level->Pickups) {
            ++pickups[row.PickupType];
            if (row.PickupType == PickupType::Money) money += static_cast<int64_t>(row.Value);
        }
        // Every level's reward is paid once on the way through, the last one's included.
        const auto reward =
            static_cast<int64_t>(static_cast<float>(level->MoneyReward) * multiplier);
        // The reward is scaled by Normal's multiplier and loses any fraction, while pickup money
        // counts at face value. A reward of 150 at a multiplier of 1.25 gives 187, and 40 from
        // pickups would bring the level's share to 227.
        total += reward + money;
        std::string fresh;
        for (const LevelKind& kind : NewLevelKinds(n))
            fresh += (fresh.empty() ? "" : ", ") + std::string(kind.Name);
        // Looking up an obstacle or pickup the level lacks yields a count of 0, hence a blank
        // cell. The money cell joins number and sum, such as "3 (120$)" for three pickups worth
        // 120.
        out << "| " << n << " | " << level->LaneCount << " | " << (level->Darkness ? "night" : "")
            << " | " << level->LevelTime << " | "
            << Count(level->Police.size()) << " | " << Count(obstacles["puddle"]) << " | "
            << Count(obstacles["barrier"]) << " | " << Count(obstacles["cones"]) << " | "
            << Count(pickups[PickupType::Bomb]) << " | " << Count(pickups[PickupType::Nitro])
            << " | " << Count(pickups[PickupType::Timeshift]) << " | "
            << Count(pickups[PickupType::Teleport]) << " | "
            << (money > 0 ? std::to_string(pickups[PickupType::Money]) + " (" +
                                std::to_string(money) + "$)"
                          : "")
            << " | " << reward << "$ | " << fresh << " |\n";
    }
    // The leading newline leaves a blank line, which ends the Markdown table before the sentence.
    out << "\nA player who finishes Normal and takes every money pickup has " << total << "$.\n";
    return out.str();
}

TEST(ContentFiguresTest, TheLevelTableInTheDocsIsTheContents) {
    std::ifstream in(std::string(VORNIX_SOURCE_DIR) + "/docs/content.md");
    ASSERT_TRUE(in);
    // The empty braces make the end-of-stream iterator, so the whole file is read, line breaks
    // included.
    const std::string doc{std::istreambuf_iterator<char>(in), {}};
    const size_t begin = doc.find(kBegin);
    const size_t end = doc.find(kEnd);
    ASSERT_NE(begin, std::string::npos) << kBegin;
    ASSERT_NE(end, std::string::npos) << kEnd;
    // Skips the marker and the line break after it, so the block starts at the table's first
    // character.
    const size_t from = begin + std::string(kBegin).size() + 1;
    // Without this, an end marker placed before the block would make end - from wrap round to a
    // huge unsigned length.
    ASSERT_LE(from, end);
    EXPECT_EQ(doc.substr(from, end - from), Figures()) << "docs/content.md should hold:\n"
                                                       << Figures();
}

// Every kind the game knows is introduced from level 6 and by level 12, one level built around
// it, and none before.
TEST(ContentFiguresTest, EveryKindIsIntroducedBetweenLevelsSixAndTwelve) {
    std::map<std::string, int32_t> first;
    for (int32_t n = 1; n <= kLevelCount; ++n)
        for (const LevelKind& kind : NewLevelKinds(n)) first[std::string(kind.Name)] = n;
    for (const LevelKind& kind : AllLevelKinds()) {
        SCOPED_TRACE(std::string(kind.Name));
        // Checked before the lookups below, because operator[] would add a missing kind as level 0
        // and hide that it is never introduced.
        ASSERT_TRUE(first.count(std::string(kind.Name)));
        EXPECT_GE(first[std::string(kind.Name)], 6);
        EXPECT_LE(first[std::string(kind.Name)], 12);
    }
}

}  // namespace
}  // namespace vornix::testing
