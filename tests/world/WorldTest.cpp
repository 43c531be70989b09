// The level world: lanes, the three ways a level starts, and the scrolling road.
#include <gtest/gtest.h>

#include "../scenes/LevelHarness.h"
#include "audio/AudioManager.h"
#include "core/SettingsSystem.h"
#include "engine/AudioPlayer.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "editor/LevelFile.h"
#include "world/PauseMenu.h"
#include "world/SceneRestartParams.h"
#include "world/ScrollScript.h"
#include "world/World.h"

namespace vornix::testing {
namespace {

using WorldTest = LevelHarness;

TEST_F(WorldTest, LanesAreTheActiveChildrenInOrder) {
    const std::string scene =
        FirstLevelWhere([](const LevelDefinition& level) { return level.LaneCount == 4; });
    ASSERT_FALSE(scene.empty()) << "no level has four lanes";
    Load(scene);
    engine::Object* lanes = Named("Lanes");
    ASSERT_EQ(lanes->ChildCount(), 4);
    // Switched off before the first frame, when the World gathers its lanes. The list closes the
    // gap, so child 3 becomes lane 2: a lane's index is not its child index.
    lanes->Child(2)->SetActive(false);
    Frames(1);
    const World& world = *Find<World>();
    ASSERT_EQ(world.Lanes.size(), 3u);
    EXPECT_EQ(world.Lanes[0].Get(), lanes->Child(0));
    EXPECT_EQ(world.Lanes[1].Get(), lanes->Child(1));
    EXPECT_EQ(world.Lanes[2].Get(), lanes->Child(3));
}

TEST_F(WorldTest, FreshStartWaitsFrozenBehindTheSplash) {
    // A mode whose speed is not 1, so the check after the click shows that the mode's own scale is
    // set, not merely a normal one.
    SettingsSystem::Instance().GameMode = GameModeId::TrueGamer;
    Load("Level12");
    Frames(1);
    engine::Object* splash = Named("SplashScreen");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->FindChild("LevelName")->GetComponent<engine::Label>()->text, "LEVEL 12");
    EXPECT_EQ(engine::Time::Scale(), 0);
    const float roadY = Named("Road")->transform.Position().y;
    Frames(30);
    EXPECT_EQ(Named("Road")->transform.Position().y, roadY);

    Click("StartButton");
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.7f);
    // The click sets the scale at once, but the road needs a frame to move.
    Frames(1);
    EXPECT_FALSE(Shown("SplashScreen"));
    EXPECT_NE(Named("Road")->transform.Position().y, roadY);
}

TEST_F(WorldTest, ReplaysSkipTheSplashAndClearTheirFlags) {
    struct Case {
        bool gameOver;
        bool restart;
    };
    // Either flag alone is enough to skip the splash. Both must be false afterwards, or the next
    // fresh start would be taken for a replay.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(::testing::Message() << "gameOver " << c.gameOver << " restart " << c.restart);
        SceneRestartParams::GameOverRestart = c.gameOver;
        SceneRestartParams::SceneRestart = c.restart;
        SettingsSystem::Instance().GameMode = GameModeId::Hardcore;
        Load("Level2");
        Frames(1);
        EXPECT_FALSE(Shown("SplashScreen"));
        EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.4f);
        EXPECT_FALSE(SceneRestartParams::GameOverRestart);
        EXPECT_FALSE(SceneRestartParams::SceneRestart);
    }
}

TEST_F(WorldTest, RoadRepeatsEveryHeight) {
    struct Case {
        double value, length, expected;
    };
    // The result stays from 0 up to but not including the length: 10 over 10 gives 0, and -3 wraps
    // up to 7 where a plain remainder would stay negative.
    for (const Case c : {Case{12, 10, 2}, Case{10, 10, 0}, Case{-3, 10, 7}, Case{0, 20, 0}})
        EXPECT_DOUBLE_EQ(ScrollScript::Repeat(c.value, c.length), c.expected) << c.value;
}

TEST_F(WorldTest, RoadMovesWithScaledTimeSinceTheProcessStarted) {
    StartLevel("Level1");
    const ScrollScript& road = *Find<ScrollScript>();
    const float speed = Find<World>()->ScrollSpeed;
    ASSERT_EQ(road.Speed(), speed);
    for (int i = 0; i < 5; ++i) {
        Frames(37);
        const double t = Engine().Time().sinceStart;
        // The position follows directly from the total time, so no error adds up from frame to
        // frame. After 50 units of travel, for example, the road stands 50 - 2 * 20 = 10 below its
        // start.
        const double expected = road.StartPosition().y - ScrollScript::Repeat(t * speed, 20);
        EXPECT_NEAR(Named("Road")->transform.Position().y, expected, 1e-3);
    }
}

class WorldMusicTest : public LevelHarness {
protected:
    // Looks up the World on each call, so it also works after a restart has loaded the level
    // again.
    engine::AudioPlayer* Track() {
        return AudioManager::Instance()->MusicPlayer(Find<World>()->Music);
    }
    void LoadWithMusicAt(float start) {
        Load("Level1");
        // Set before the first frame, so the World starts up with this position.
        Find<World>()->MusicStartPosition = start;
        Frames(1);
    }
};

TEST_F(WorldMusicTest, StartButtonPlaysTheTrackFromItsStartPosition) {
    LoadWithMusicAt(12);
    EXPECT_FALSE(Track()->IsPlaying());
    Click("StartButton");
    EXPECT_TRUE(Track()->IsPlaying());
    EXPECT_NEAR(Track()->GetTime(), 12, 0.1);
}

TEST_F(WorldMusicTest, ReplayAfterACrashKeepsTheTrackGoing) {
    // A flag left over from an earlier test would skip the splash and its StartButton.
    SceneRestartParams::ResetParams();
    LoadWithMusicAt(12);
    Click("StartButton");
    Frames(120);
    Find<PauseMenu>()->GameOver();
    Frames(60);
    // After 180 frames the track is well past 12, so a track begun anew would fall below this
    // value, and one that kept going lies just above it.
    const double before = Track()->GetTime();
    Click("RestartButton");
    Frames(1);
    EXPECT_TRUE(Track()->IsPlaying());
    EXPECT_GE(Track()->GetTime(), before);
    EXPECT_LT(Track()->GetTime(), before + 0.2);
}

TEST_F(WorldMusicTest, RestartFromThePauseScreenStartsTheTrackAgain) {
    LoadWithMusicAt(12);
    Click("StartButton");
    Frames(120);
    Click("PauseButton");
    EXPECT_FALSE(Track()->IsPlaying());
    Click("RestartButton");
    Frames(1);
    EXPECT_TRUE(Track()->IsPlaying());
    // Unlike after a crash, the track goes back to its start. The position is read from the World
    // found now, because the 12 was set only on the earlier one.
    EXPECT_NEAR(Track()->GetTime(), Find<World>()->MusicStartPosition, 0.1);
}

}  // namespace
}  // namespace vornix::testing
