// The level scenes as built from their content files: every level complete and playable, and
// content that cannot be used reported by file and field instead of started.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "LevelHarness.h"
#include "ads/AdManager.h"
#include "audio/AudioManager.h"
#include "core/Repositories.h"
#include "core/SaveSystem.h"
#include "core/SettingsSystem.h"
#include "editor/LevelFile.h"
#include "engine/Assets.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/ContentCheck.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "scenes/LevelScene.h"
#include "traffic/SpawningEnemies.h"
#include "traffic/SpawningObstacles.h"
#include "traffic/SpawningPickups.h"
#include "traffic/SpawningPolice.h"
#include "world/CameraRatio.h"
#include "world/PauseMenu.h"
#include "world/Player.h"
#include "world/PlayerControls.h"
#include "world/ProgressTimer.h"
#include "world/ScrollScript.h"
#include "world/World.h"

namespace vornix::testing {
namespace {

using LevelContentTest = LevelHarness;

// Starts the levels one after another and compares the built scene with the level's file, loaded a
// second time here. The expectations therefore follow the content, and editing a level needs no
// change to this test.
TEST_F(LevelContentTest, EveryLevelHoldsWhatARunNeeds) {
    for (int32_t n = 1; n <= kLevelCount; ++n) {
        const std::string scene = "Level" + std::to_string(n);
        SCOPED_TRACE(scene);
        // Cleared for each level, so that an error counted below belongs to this level and not to
        // one before it.
        engine::Log::ClearCapture();
        StartLevel(scene);
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), 0);

        engine::ContentCheck check;
        const auto file = LoadLevelDefinition(n, check);
        ASSERT_TRUE(file);
        const World* world = Find<World>();
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(world->LevelNumber, n);
        EXPECT_EQ(world->ScrollSpeed, file->ScrollSpeed);
        EXPECT_EQ(world->LevelTime, file->LevelTime);
        EXPECT_EQ(world->MoneyReward, file->MoneyReward);
        EXPECT_EQ(world->Darkness, file->Darkness);
        EXPECT_EQ(static_cast<int32_t>(world->Lanes.size()), file->LaneCount);
        const auto* road = Named("RoadTile0")->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(road->sprite);
        // The first scenery adds nothing to the name: three lanes give "road_3" there, and
        // "road_3_" followed by the scenery's name elsewhere.
        EXPECT_EQ(road->sprite->name,
                  "road_" + std::to_string(file->LaneCount) +
                      (file->Scenery == kSceneries[0] ? "" : "_" + file->Scenery));
        // A sprite can be there by name and still have no picture, which shows as a width of zero.
        EXPECT_GT(road->sprite->rect.w, 0) << "the art is missing";
        // All the file's rows must reach the spawner; one dropped on the way would make the level
        // easier without any error.
        EXPECT_EQ(Find<SpawningEnemies>()->Enemies.size(), file->Enemies.size());

        for (const char* name : {"Lanes", "Player", "PlayerColor", "PlayerNoColor", "PlayerDecal",
                                 "Road", "Obstacles", "GUI", "Effects", "ProgressTimer",
                                 "PlayerIcon", "PauseButton", "LeftButton", "RightButton"})
            EXPECT_TRUE(Shown(name)) << name;
        // The overlay has to exist but not to show, since no timeshift is running at the start.
        EXPECT_NE(Named("GUI")->FindPath("Effects/TimeshiftOverlay"), nullptr);
        const PauseMenu* menu = Find<PauseMenu>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->PauseOverlay->name, "PauseOverlay");
        // These are looked at through pointers to the menu's own fields. They need only be set, as
        // the screens stay hidden until the run ends or pauses; an unset one would otherwise be
        // noticed only when its moment comes.
        for (const auto* screen :
             {&menu->GameOverMenuUi, &menu->LevelCompletedMenuUi, &menu->PauseMenuUi,
              &menu->MoneyRewardObj, &menu->CongratulationsObj, &menu->BuyShieldButton})
            EXPECT_TRUE(*screen);
        EXPECT_NE(menu->LevelCompletedMenuUi->FindPath("Header/LevelText"), nullptr);
        EXPECT_NE(Find<ScrollScript>(), nullptr);
        EXPECT_NE(Find<CameraRatio>(), nullptr);
        EXPECT_EQ(engine::Camera::Main()->orthographicSize, kCameraSize);
        EXPECT_NE(Find<Player>(), nullptr);
        EXPECT_NE(Find<PlayerControls>(), nullptr);
        EXPECT_NE(Find<ProgressTimer>(), nullptr);
        EXPECT_NE(Find<SpawningPolice>(), nullptr);
        EXPECT_NE(Find<SpawningObstacles>(), nullptr);
        EXPECT_NE(Find<SpawningPickups>(), nullptr);
        EXPECT_NE(Find<Repositories>(), nullptr);
        EXPECT_NE(AudioManager::Instance(), nullptr);
        EXPECT_NE(AdsManager::Instance(), nullptr);
    }
}

// Checks the lanes' positions in the built scene against the formula, once for each number of
// lanes a road can have.
TEST_F(LevelContentTest, LanesAreTheirWidthApartAroundTheCentre) {
    // The first level of each road width.
    for (int32_t width = kMinLanes; width <= kMaxLanes; ++width) {
        // Zero means not found yet, and it ends the search at the first match because levels are
        // numbered from 1. A level that fails to load is passed over here.
        int32_t number = 0;
        for (int32_t n = 1; n <= kLevelCount && number == 0; ++n) {
            engine::ContentCheck check;
            const auto level = LoadLevelDefinition(n, check);
            if (level && level->LaneCount == width) number = n;
        }
        ASSERT_NE(number, 0) << "no level has " << width << " lanes";
        StartLevel("Level" + std::to_string(number));
        ASSERT_EQ(Find<World>()->Lanes.size(), static_cast<size_t>(width));
        const auto& lanes = Find<World>()->Lanes;
        const float first = lanes.front()->transform.Position().x;
        // Half the road lies on either side of x = 0. Three lanes start at minus one lane width
        // and go on to 0 and plus one; two lanes lie half a width to either side.
        EXPECT_FLOAT_EQ(first, -0.5f * kLaneWidth * static_cast<float>(lanes.size() - 1));
        for (size_t i = 1; i < lanes.size(); ++i)
            EXPECT_FLOAT_EQ(lanes[i]->transform.Position().x - lanes[i - 1]->transform.Position().x,
                            kLaneWidth);
    }
}

// One size on every road width, so that the controls sit under the same thumbs: beside the
// traffic where the road leaves room, over no more than the outer lanes' shoulders where not.
TEST_F(LevelContentTest, HudAndControlsKeepOneSizeBesideTheTrafficOnEveryRoadWidth) {
    // An item of the HUD by its object's name, with the least width it may have in canvas units; 0
    // sets no least width, for the items that are not pressed or read as a pill.
    struct Item {
        const char* name;
        float minWidth;
    };
    const Item items[] = {Item{"LevelBadge", 80},  Item{"MoneyCollected", 80},
                          Item{"PauseButton", 80}, Item{"LeftButton", 80},
                          Item{"RightButton", 80}, Item{"ProgressTimer", 0},
                          Item{"Flag", 0},         Item{"PlayerIcon", 0}};
    // Filled on the narrowest road, which the loop visits first, and compared by index on the
    // wider ones. The order of the items must therefore stay the same from one road to the next.
    std::vector<engine::Vec2> sizes;
    for (int32_t width = kMinLanes; width <= kMaxLanes; ++width) {
        // Gives the scene's name, or an empty string when no level fits, which the next check
        // turns into a clear message.
        const std::string scene =
            FirstLevelWhere([&](const LevelDefinition& level) { return level.LaneCount == width; });
        ASSERT_FALSE(scene.empty()) << "no level has " << width << " lanes";
        SCOPED_TRACE(scene);
        StartLevel(scene);
        // Measured on the enemy templates rather than on cars in play, so the result does not
        // depend on which cars happen to be on the road. The collider's width counts after the
        // template's scale.
        float widest = 0;
        for (const auto& t : Engine().Templates())
            if (const auto* box = t->GetComponent<engine::BoxCollider>(); box && t->tag == "Enemy")
                widest = std::max(widest, box->size.x * t->transform.localScale.x);
        ASSERT_GT(widest, 0);
        const auto& lanes = Find<World>()->Lanes;
        const engine::Camera* camera = engine::Camera::Main();
        // The traffic reaches half the widest car beyond the centre of the outer lanes. It is
        // converted to canvas units because the HUD's rectangles are in those.
        const float left =
            camera->WorldToCanvas({lanes.front()->transform.Position().x - widest / 2, 0}).x;
        const float right =
            camera->WorldToCanvas({lanes.back()->transform.Position().x + widest / 2, 0}).x;
        // The distance between two neighbouring lane centres, so the road needs at least two
        // lanes.
        const float laneWidth = camera->WorldToCanvas({lanes[1]->transform.Position().x, 0}).x -
                                camera->WorldToCanvas({lanes[0]->transform.Position().x, 0}).x;

        for (size_t i = 0; i < std::size(items); ++i) {
            const Item& item = items[i];
            SCOPED_TRACE(item.name);
            const engine::Rect r = Named(item.name)->GetComponent<engine::UIRect>()->CanvasRect();
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.x + r.w, engine::UIRect::kReferenceSize.x);
            EXPECT_GE(r.w, item.minWidth);
            // The first pass records the sizes and later ones must match them exactly, in width
            // and height.
            if (width == kMinLanes)
                sizes.push_back({r.w, r.h});
            else
                EXPECT_EQ((engine::Vec2{r.w, r.h}), sizes[i]);
            // How far it reaches over the traffic from its own side.
            const float over = r.x < left ? r.x + r.w - left : right - r.x;
            // With traffic from 200 to 880, an item at 20 that is 150 wide gives 20 + 150 - 200 =
            // -30 and stays clear by 30. One that starts at 900 is measured from the other side
            // and gives 880 - 900 = -20. Zero or less means no overlap; the widest road alone
            // allows up to half a lane.
            if (width < kMaxLanes)
                EXPECT_LE(over, 0)
                    << r.x << ".." << r.x + r.w << " over the traffic at " << left << ".." << right;
            else
                EXPECT_LE(over, laneWidth / 2) << r.x << ".." << r.x + r.w;
        }
    }
}

// The HUD's texts stay on one line inside their pills at the last level and a large purse.
TEST_F(LevelContentTest, HudTextsFitTheirPills) {
    // The last level has the highest number and so the longest text in the level badge.
    StartLevel("Level" + std::to_string(kLevelCount));
    const std::string purse = std::to_string(99999) + "$";
    for (const auto& [name, text] : {std::pair<std::string, std::string>{"LevelBadgeText", ""},
                                     {"MoneyCollectedText", purse},
                                     {"SecondsLeftText", "90"}}) {
        SCOPED_TRACE(name);
        const auto* label = Named(name)->GetComponent<engine::Label>();
        // An empty entry in the table stands for the text that the label shows right now; the
        // others are measured without being put into the label.
        const std::string shown = text.empty() ? label->text : text;
        // With wrapping on, a long text would go to a second line, and the width alone would say
        // nothing about it.
        EXPECT_FALSE(label->wrap);
        const auto font = engine::Assets::GetFont(label->font);
        ASSERT_NE(font, nullptr);
        // Uses the label's own font and size, so a change to either is measured here too.
        EXPECT_LE(font->Measure(shown, label->fontSize).x,
                  Named(name)->GetComponent<engine::UIRect>()->CanvasRect().w)
            << shown;
    }
}

// Works on the level files alone; no scene is started.
TEST_F(LevelContentTest, FirstLevelsGetHarder) {
    double previousRate = 0;
    for (int32_t n = 1; n <= 5; ++n) {
        engine::ContentCheck check;
        const auto level = LoadLevelDefinition(n, check);
        ASSERT_TRUE(level && check.Ok());
        // These levels hold nothing but enemy cars, so the rate of cars below is a fair measure of
        // how hard they are.
        EXPECT_TRUE(level->Police.empty() && level->Obstacles.empty() && level->Pickups.empty());
        // Cars a second: 20 cars in a level of 40 seconds give 0.5. The rate before level 1 counts
        // as 0, so level 1 must have at least one car.
        const double rate = static_cast<double>(level->Enemies.size()) / level->LevelTime;
        EXPECT_GT(rate, previousRate)
            << "level " << n << " has no more traffic than the one before";
        previousRate = rate;
    }
}

// From one group of ten levels to the next the cars come faster and more often, and more police
// cars chase the player.
TEST_F(LevelContentTest, EachGroupOfTenIsHarderThanTheOneBefore) {
    // Sums over ten levels. Speed and rate are added up as tenths and end as means, while police
    // is a plain total.
    struct Group {
        double speed = 0;  // mean downward speed of the enemy cars
        double rate = 0;   // enemy cars a second
        size_t police = 0;
    };
    // Three groups of ten, so the sums hold for thirty levels; a different number of levels needs
    // this size and the divisor of ten below changed with it.
    std::vector<Group> groups(3);
    for (int32_t n = 1; n <= kLevelCount; ++n) {
        engine::ContentCheck check;
        const auto level = LoadLevelDefinition(n, check);
        ASSERT_TRUE(level && check.Ok()) << n;
        // Levels 1 to 10 go to group 0, 11 to 20 to group 1 and 21 to 30 to group 2.
        Group& g = groups[static_cast<size_t>((n - 1) / 10)];
        double speed = 0;
        for (const auto& car : level->Enemies) speed += car.Row.Speed;
        // The mean of the levels' means, so a level with many cars weighs no more than one with
        // few. Twenty cars with speeds adding up to 160 have a mean of 8 and add 0.8 to the group.
        g.speed += speed / static_cast<double>(level->Enemies.size()) / 10;
        g.rate += static_cast<double>(level->Enemies.size()) / level->LevelTime / 10;
        g.police += level->Police.size();
    }
    // Begins with the second group, as the first has none before it; the trace then reads "levels
    // 11 to 20".
    for (size_t i = 1; i < groups.size(); ++i) {
        SCOPED_TRACE("levels " + std::to_string(10 * i + 1) + " to " + std::to_string(10 * i + 10));
        EXPECT_GT(groups[i].speed, groups[i - 1].speed);
        EXPECT_GT(groups[i].rate, groups[i - 1].rate);
        EXPECT_GT(groups[i].police, groups[i - 1].police);
    }
}

// A level file with one thing wrong, and where the error must point.
struct BadLevel {
    // Names the case in a failure's output.
    const char* what;
    std::string text;
    // The path of the field as the error message gives it, with rows counted from 0, as in
    // enemies[0].lane.
    const char* field;
};

// Builds a level 1 file around one change. The extra fields go in before the enemies, so they must
// be empty or end in a comma. They may repeat a key from the fixed part, such as music or number:
// the cases that do so count on the later value taking effect.
std::string Level1With(const std::string& fields, const std::string& enemies) {
    return R"({"number": 1, "scrollSpeed": 6, "levelTime": 40, "music": "Level1",
      "musicStartPosition": 0, "moneyReward": 100, "darkness": false, )" +
           fields + R"("enemies": [)" + enemies + "]}";
}

// Good on a road of any width, as it drives in lane 0; a case that uses it has its one mistake
// elsewhere.
const char* kGoodCar = R"({"time": 1, "lane": 0, "car": "enemy1", "speed": 8, "color": "#ff0000"})";

// Puts each broken file in the place of level 1's, tries to start the level and expects the error
// screen, a message naming file and field, and no world.
TEST_F(LevelContentTest, UnusableContentIsReportedAndTheLevelDoesNotStart) {
    // Several values sit just past a limit: lanes count from 0, so lane 3 is one too many on three
    // lanes, and 61 and 3601 are one second over a minute and an hour. 1e39 is too large for a
    // float, and 18446744073709551615, the largest unsigned 64-bit number, would turn into -1 if
    // forced into a signed one. The negative money sits in the second pickup behind a good one, to
    // show that the index in the message is the right row's.
    const BadLevel cases[] = {
        {"lane outside the road",
         Level1With(R"("lanes": 3, )",
                    R"({"time": 1, "lane": 3, "car": "enemy1",
                                                 "speed": 8, "color": "#ff0000"})"),
         "enemies[0].lane"},
        {"unknown car template",
         Level1With(R"("lanes": 3, )",
                    R"({"time": 1, "lane": 0, "car": "enemy99",
                                                "speed": 8, "color": "#ff0000"})"),
         "enemies[0].car"},
        {"unknown colour",
         Level1With(R"("lanes": 3, )",
                    R"({"time": 1, "lane": 0, "car": "enemy1", "speed": 8,
                                          "color": "sparkly"})"),
         "enemies[0].color"},
        {"unknown track", Level1With(R"("lanes": 3, "music": "Level99", )", kGoodCar), "music"},
        {"too many lanes", Level1With(R"("lanes": 5, )", kGoodCar), "lanes"},
        {"missing field", R"({"number": 1, "lanes": 3, "enemies": []})", "scrollSpeed"},
        {"wrong level number", Level1With(R"("lanes": 3, "number": 2, )", kGoodCar), "number"},
        {"police car template",
         Level1With(R"("lanes": 3, "police": [{"time": 1, "lane": 0,
            "car": "police1", "speed": 3, "follow": true, "delay": 1, "slowDuration": 0.5}], )",
                    kGoodCar),
         "police[0].car"},
        {"unknown pickup kind",
         Level1With(R"("lanes": 3, "pickups": [{"time": 1, "lane": 0, "type": "Rocket",
                                               "value": 1}], )",
                    kGoodCar),
         "pickups[0].type"},
        {"pickup duration of none",
         Level1With(R"("lanes": 3, "pickups": [{"time": 1, "lane": 0, "type": "Nitro",
                                               "value": 0}], )",
                    kGoodCar),
         "pickups[0].value"},
        {"negative money",
         Level1With(R"("lanes": 3, "pickups": [{"time": 1, "lane": 0, "type": "Bomb", "value": 2},
                    {"time": 2, "lane": 1, "type": "Money", "value": -5}], )",
                    kGoodCar),
         "pickups[1].value"},
        {"pickup lane outside the road",
         Level1With(R"("lanes": 2, "pickups": [{"time": 1, "lane": 2, "type": "Money",
                                               "value": 5}], )",
                    kGoodCar),
         "pickups[0].lane"},
        {"police lane outside the road",
         Level1With(R"("lanes": 3, "police": [{"time": 1, "lane": -1,
            "car": "police", "speed": 3, "follow": true, "delay": 1, "slowDuration": 0.5}], )",
                    kGoodCar),
         "police[0].lane"},
        {"negative police delay",
         Level1With(R"("lanes": 3, "police": [{"time": 1, "lane": 0,
            "car": "police", "speed": 3, "follow": true, "delay": -1, "slowDuration": 0.5}], )",
                    kGoodCar),
         "police[0].delay"},
        {"unknown police car template",
         Level1With(R"("lanes": 3, "police": [{"time": 1, "lane": 0,
            "car": "tank", "speed": 3, "follow": false, "delay": 0, "slowDuration": 0.5}], )",
                    kGoodCar),
         "police[0].car"},
        {"effect longer than a minute",
         Level1With(R"("lanes": 3, "pickups": [{"time": 1, "lane": 0, "type": "Timeshift",
                                               "value": 61}], )",
                    kGoodCar),
         "pickups[0].value"},
        {"unknown obstacle template",
         Level1With(R"("lanes": 3, "obstacles": [{"time": 1, "x": 0, "obstacle": "rock"}], )",
                    kGoodCar),
         "obstacles[0].obstacle"},
        {"obstacle off the road",
         Level1With(R"("lanes": 2, "obstacles": [{"time": 1, "x": 2.5, "obstacle": "puddle"}], )",
                    kGoodCar),
         "obstacles[0].x"},
        {"unknown scenery", Level1With(R"("lanes": 3, "scenery": "moon", )", kGoodCar), "scenery"},
        {"no track", Level1With(R"("lanes": 3, "music": "", )", kGoodCar), "music"},
        {"endless level", Level1With(R"("lanes": 3, "levelTime": 1e39, )", kGoodCar), "levelTime"},
        {"level longer than an hour", Level1With(R"("lanes": 3, "levelTime": 3601, )", kGoodCar),
         "levelTime"},
        {"lanes beyond any integer", Level1With(R"("lanes": 18446744073709551615, )", kGoodCar),
         "lanes"},
        {"car due before the level",
         Level1With(R"("lanes": 3, )",
                    R"({"time": -1, "lane": 0, "car": "enemy1", "speed": 8, "color": "#ff0000"})"),
         "enemies[0].time"},
        {"not JSON", "{\"number\": 1,", "(file)"},
    };
    for (const BadLevel& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a message from the case before could satisfy the checks for this one.
        engine::Log::ClearCapture();
        OverrideContent("levels/Level1.json", c.text);
        Load("Level1");
        // Some frames pass so that a level wrongly started would have had the time to build its
        // world.
        Frames(10);
        EXPECT_EQ(Find<World>(), nullptr);
        EXPECT_TRUE(Shown("engine::ContentError"));
        // The colon after the field ends the name, so that an error about musicStartPosition
        // cannot pass for one about music.
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                          std::string("levels/Level1.json: ") + c.field + ":"));
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Level1 not started"));
    }
    // The error screen of the last case must still offer a way out that works.
    Click("BackToMenuButton");
    Frames(1);
    EXPECT_EQ(Engine().ActiveSceneName(), "MainMenu");
}

// Here the level's file is good and the saved car is what cannot be found; the message points at
// the catalogue that lacks it.
TEST_F(LevelContentTest, ACarMissingFromTheCatalogueIsReported) {
    // Set before the scene loads, because the car is looked up while the level is being built.
    SaveSystem::Instance().Car.CarModel = 9;
    Load("Level1");
    Frames(3);
    EXPECT_EQ(Find<World>(), nullptr);
    EXPECT_TRUE(Shown("engine::ContentError"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "catalogues/cars.json: cars:"));
}

// In contrast to a broken level file, a missing sound must not stop the run: it gives a warning
// when the sound is played, and no error screen.
TEST_F(LevelContentTest, AMissingSoundLeavesTheLevelPlayingInSilence) {
    // Starts from the real sound list, so that everything but the one removed entry is as in the
    // game.
    std::ifstream in(std::string(VORNIX_SOURCE_DIR) + "/content/audio.json");
    std::string audio((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Has to match the file's text to the letter, spaces included. The comma belongs to it, so
    // that the list is still valid JSON once the entry is gone.
    const std::string crash = R"({"name": "Crash", "volume": 0.9},)";
    const size_t at = audio.find(crash);
    // Stops the test when the entry has been reworded; with nothing removed, the checks below
    // would say nothing about a missing sound.
    ASSERT_NE(at, std::string::npos);
    audio.erase(at, crash.size());
    OverrideContent("audio.json", audio);
    Load("Level1");
    Frames(3);
    EXPECT_NE(Find<World>(), nullptr);
    EXPECT_FALSE(Shown("engine::ContentError"));
    ASSERT_NE(AudioManager::Instance(), nullptr);
    // Asked for directly, so the warning does not depend on the player crashing within a few
    // frames.
    AudioManager::Instance()->PlaySound("Crash");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Sound: Crash not found!"));
}

// Sets a mode and its saved level, opens the menu, presses the continue button and looks at which
// scene comes up.
TEST_F(LevelContentTest, MenuContinuesWithTheHighestOpenLevelOfTheMode) {
    // The mode to play, the level saved for it and the scene that must start. A mode still at
    // level 0 begins with Level1.
    struct Case {
        GameModeId mode;
        int32_t level;
        const char* scene;
    };
    for (const Case c :
         {Case{GameModeId::Normal, 4, "Level4"}, Case{GameModeId::Hardcore, 12, "Level12"},
          Case{GameModeId::NewGamePlus, 0, "Level1"}}) {
        SCOPED_TRACE(c.scene);
        // The mode is open: the menu falls back from one that is not.
        SaveSystem::Instance().UnlockedGameModes = {GameModeId::Normal, GameModeId::NewGamePlus,
                                                    GameModeId::Hardcore};
        // Mode and level are both set before the menu loads, so that it opens on them. They belong
        // to shared instances, which is why each pass sets them anew.
        SettingsSystem::Instance().GameMode = c.mode;
        SaveSystem::Instance().LevelOf(c.mode)->Level = c.level;
        Load("MainMenu");
        Frames(1);
        Click("ContinueGameButton");
        Frames(1);
        EXPECT_EQ(Engine().ActiveSceneName(), c.scene);
    }
}

}  // namespace
}  // namespace vornix::testing
