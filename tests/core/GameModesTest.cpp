/*
 * Holds the mode table to figures written out a second time here, so a change of balance has to be
 * made in both places. The other test covers the static restart flags.
 */
#include "core/GameModes.h"

#include <gtest/gtest.h>

#include "world/PlayerStaticData.h"
#include "world/SceneRestartParams.h"

namespace vornix {
namespace {

TEST(GameModes, TableHoldsTheFourModes) {
    struct Row {
        GameModeId id;
        const char* name;
        float time;
        const char* description;
        float money;
    };
    // The description repeats the multipliers as text, so the two change together: 1.2 and 1.5
    // read "Speed x1.2, Money x1.5".
    const Row rows[] = {
        {GameModeId::Normal, "Normal", 1.0f, "Speed x1, Money x1", 1.0f},
        {GameModeId::NewGamePlus, "New Game +", 1.2f, "Speed x1.2, Money x1.5", 1.5f},
        {GameModeId::Hardcore, "Hardcore", 1.4f, "Speed x1.4, Money x2", 2.0f},
        {GameModeId::TrueGamer, "True Gamer", 1.7f, "Speed x1.7, Money x2.5", 2.5f},
    };
    for (const Row& r : rows) {
        const GameMode& m = GameModes::Get(r.id);
        EXPECT_EQ(m.Name, r.name);
        EXPECT_EQ(m.TimeMultiplier, r.time);
        EXPECT_EQ(m.Description, r.description);
        EXPECT_EQ(m.MoneyMultiplier, r.money);
    }
}

TEST(SceneRestartParams, ResetParamsClearsBothFlags) {
    // Both are set first, or the test would pass on flags that were false all along.
    SceneRestartParams::GameOverRestart = true;
    SceneRestartParams::SceneRestart = true;
    SceneRestartParams::ResetParams();
    EXPECT_FALSE(SceneRestartParams::GameOverRestart);
    EXPECT_FALSE(SceneRestartParams::SceneRestart);
    EXPECT_FALSE(PlayerStaticData::BubbleUnlocked);
}

}  // namespace
}  // namespace vornix
