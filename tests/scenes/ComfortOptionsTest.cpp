// The comfort options, chosen in the real Settings window and seen in the real level scene: a
// calm screen, clear shapes on hazards and pickups, larger HUD text, left-handed steering buttons
// and the keyboard's steering keys. They live in the preference store; the settings record file
// keeps its layout.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "../menus/MenuHarness.h"
#include "core/ComfortOptions.h"
#include "core/PickupType.h"
#include "core/SettingsSystem.h"
#include "editor/LevelFile.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/Translation.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "world/PlayerControls.h"
#include "world/ShakeBehaviour.h"

namespace vornix::testing {
namespace {

// Drives the real Settings window and level scenes through MenuHarness to check what each comfort
// option changes. The tests set an option either by clicking its button or directly with
// ComfortOptions::Set, then start or load a level and measure what came out: camera offset, flash,
// template sprites, label sizes, button places or lane. The option is set before the scene is
// loaded, so the level starts with it in force. Several tests run the same steps with the option
// off and then on, so the plain look is pinned as well as the changed one.
class ComfortOptionsTest : public MenuHarness {
protected:
    // The current platform is process-wide state and the steering key test switches it to Desktop.
    // Putting Android back here, even after a failed assertion, keeps that choice from leaking
    // into later tests.
    void TearDown() override {
        engine::Platform::SetCurrent(engine::RuntimePlatform::Android);
        MenuHarness::TearDown();
    }
    void OpenSettings() {
        OpenMenu();
        Click("SettingsButton");
    }
    // The button needs a child named Label that carries an engine::Label: "CalmScreenButton" reads
    // the text of "CalmScreenButton/Label".
    std::string ButtonText(const std::string& button) {
        return Named(button + "/Label")->GetComponent<engine::Label>()->text;
    }
    // The largest distance of the camera from its rest over a shake of `seconds`.
    float LargestShake(float seconds) {
        // The level must already be running, since both the shake and the camera are looked up in
        // the current scene. The offset is sampled after each single frame, 60 to the second,
        // because only the peak matters and the final position alone would miss it. Depth is left
        // out of the distance.
        ShakeBehaviour& shake = *Find<ShakeBehaviour>();
        const engine::Object& camera = Find<engine::Camera>()->Owner();
        shake.TriggerShake(seconds);
        float largest = 0;
        for (int frame = 0; frame < 60 * seconds; ++frame) {
            Frames(1);
            const engine::Vec3 d = camera.transform.localPosition - shake.initialPosition;
            largest = std::max(largest, std::sqrt(d.x * d.x + d.y * d.y));
        }
        return largest;
    }
    // Horizontal centre in canvas units, so it can be compared with half of
    // UIRect::kReferenceSize.x.
    static float ScreenX(engine::Object& o) {
        return o.GetComponent<engine::UIRect>()->CanvasRect().Centre().x;
    }
};

TEST_F(ComfortOptionsTest, SwitchesInSettingsAreSavedAsPreferencesAndLeaveTheRecordFileAlone) {
    OpenSettings();
    // Read after the window is open, so the comparison at the end covers only what the clicks did:
    // four switches turned on and one turned off again.
    const auto before = engine::Files::Read(SettingsSystem::FilePath());
    struct Case {
        const char* button;
        Comfort option;
    };
    for (const Case c : {Case{"CalmScreenButton", Comfort::CalmScreen},
                         Case{"ClearShapesButton", Comfort::ClearShapes},
                         Case{"BigHudTextButton", Comfort::BigHudText},
                         Case{"LeftHandedButton", Comfort::LeftHanded}}) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(ButtonText(c.button), "OFF");
        Click(c.button);
        EXPECT_EQ(ButtonText(c.button), "ON");
        engine::Prefs::Reload();  // from the file, as the next run reads it
        EXPECT_TRUE(ComfortOptions::On(c.option));
    }
    Click("SettingsPanel/BackToMainMenuButton");
    Click("SettingsButton");  // shown again as saved
    EXPECT_EQ(ButtonText("CalmScreenButton"), "ON");
    Click("CalmScreenButton");
    EXPECT_FALSE(ComfortOptions::On(Comfort::CalmScreen));
    EXPECT_EQ(engine::Files::Read(SettingsSystem::FilePath()), before);
}

TEST_F(ComfortOptionsTest, TheLanguageButtonStepsThroughEveryLanguageAndBackToTheSystems) {
    OpenSettings();
    const auto& languages = engine::Translation::Languages();
    std::vector<std::string> seen;
    // One click more than there are languages, starting from the system's choice. With three
    // languages the clicks store the codes of languages 0, 1 and 2, and the fourth stores the
    // empty code.
    for (size_t i = 0; i <= languages.size(); ++i) {
        Click("LanguageButton");
        seen.push_back(engine::Prefs::GetString("language"));
        EXPECT_EQ(engine::Translation::Language(), engine::Translation::Resolve(seen.back()));
        // On the last pass i equals languages.size(), one past the end of the list. The empty code
        // expected there skips the lookup.
        if (!seen.back().empty()) {
            EXPECT_EQ(ButtonText("LanguageButton"), languages[i].name);  // in its own words
        }
    }
    ASSERT_EQ(seen.size(), languages.size() + 1);
    for (size_t i = 0; i < languages.size(); ++i) EXPECT_EQ(seen[i], languages[i].code);
    EXPECT_EQ(seen.back(), "");  // round again to the system's
    EXPECT_EQ(ButtonText("LanguageButton"), "SYSTEM");
}

TEST_F(ComfortOptionsTest, ACalmScreenShakesAFifthAndDoesNotFlashAtACrash) {
    for (const bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm" : "usual");
        ComfortOptions::Set(Comfort::CalmScreen, calm);
        StartLevel("Level1");
        Frames(5);
        const float shake = LargestShake(1);
        const float magnitude = Find<ShakeBehaviour>()->shakeMagnitude;
        // The small allowance absorbs float rounding. The matching lower bound of half the
        // expected strength shows that a calm screen still shakes, and that the usual one is not
        // damped: with a magnitude of 0.4 the usual peak must lie above 0.2 and within 0.4.
        EXPECT_LE(shake, magnitude * (calm ? ComfortOptions::kCalmShake : 1) + 1e-4f);
        EXPECT_GT(shake, magnitude * (calm ? ComfortOptions::kCalmShake : 1) * 0.5f);
        // The car stays in its lane until the traffic runs into it.
        bool flashed = false;
        // The condition also records the flash as it polls, so a flash that comes and goes before
        // the game over window is still caught. The wait is limited to 2400 frames, 40 seconds at
        // 60 frames each.
        ASSERT_TRUE(FramesUntil(
            [&] {
                flashed |= Shown("CrashFlash");
                return Shown("GameOver");
            },
            60 * 40));
        // The flash may still be showing, or only begin, once the game over window is up, so 30
        // more frames are watched. Each pass looks first and then steps.
        for (int frame = 0; frame < 30; ++frame, Frames(1)) flashed |= Shown("CrashFlash");
        EXPECT_EQ(flashed, !calm);
    }
}

TEST_F(ComfortOptionsTest, ACalmScreenTurnsThePoliceLightsSlowly) {
    const std::string scene =
        FirstLevelWhere([](const LevelDefinition& l) { return !l.Police.empty(); });
    ASSERT_FALSE(scene.empty());
    for (const bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm" : "usual");
        ComfortOptions::Set(Comfort::CalmScreen, calm);
        Load(scene);
        Frames(1);
        // Stays 0 when no Police template has a "Lights" state, and the check that it is above 0
        // then fails instead of letting the calm case be judged on nothing.
        float turn = 0;
        for (const auto& t : Engine().Templates())
            if (const auto* animator =
                    t->tag == "Police" ? t->GetComponent<engine::Animator>() : nullptr)
                for (const auto& layer : animator->layers)
                    for (const auto& state : layer.states)
                        if (state.name == "Lights") turn = state.clip.length;
        // Each of its four colours shows for a quarter of a turn: a calm screen shows none of
        // them more than once a second.
        ASSERT_GT(turn, 0);
        if (calm)
            EXPECT_GE(turn, 1.0f);
        else
            EXPECT_LT(turn, 1.0f);
    }
}

TEST_F(ComfortOptionsTest, ClearShapesFrameEachPickupInItsOwnShapeAndSignEveryHazard) {
    const std::string scene = FirstLevelWhere(
        [](const LevelDefinition& l) { return !l.Pickups.empty() && !l.Obstacles.empty(); });
    ASSERT_FALSE(scene.empty());
    for (const bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "clear" : "usual");
        ComfortOptions::Set(Comfort::ClearShapes, clear);
        Load(scene);
        Frames(1);
        std::set<std::string> pickupMarks;
        // The underscore is needed because signed is a C++ keyword.
        int pickups = 0, hazards = 0, signed_ = 0;
        for (const auto& t : Engine().Templates()) {
            const engine::Object* mark = t->FindChild("ShapeMark");
            const auto* r = mark ? mark->GetComponent<engine::SpriteRenderer>() : nullptr;
            // Empty when the template has no ShapeMark child, the child has no renderer or the
            // renderer has no sprite. All three count as unmarked.
            const std::string sprite = r && r->sprite ? r->sprite->name : "";
            if (t->tag == "Pickup") {
                ++pickups;
                if (!sprite.empty()) pickupMarks.insert(sprite);
            } else if (t->tag == "Obstacle") {
                ++hazards;
                signed_ += sprite == "mark_hazard" ? 1 : 0;
            }
        }
        EXPECT_EQ(pickups, kPickupTypeCount);
        EXPECT_GT(hazards, 0);
        // A set drops repeats, so its size reaches the number of pickups only if each one has a
        // mark and no two share it. Five pickups of which two had the same frame would give 4.
        // Hazards are counted instead, since they all carry the same sign.
        EXPECT_EQ(pickupMarks.size(), clear ? static_cast<size_t>(pickups) : 0u);
        EXPECT_EQ(signed_, clear ? hazards : 0);
    }
}

TEST_F(ComfortOptionsTest, BigHudTextGrowsTheCountersAndLeftHandedPutsBothArrowsUnderTheLeftThumb) {
    struct Look {
        float secondsSize, moneySize, leftX, rightX;
    };
    Look looks[2];
    // The flag doubles as the index: looks[0] holds the usual layout and looks[1] the one with
    // both options on.
    for (const bool on : {false, true}) {
        ComfortOptions::Set(Comfort::BigHudText, on);
        ComfortOptions::Set(Comfort::LeftHanded, on);
        StartLevel("Level1");
        looks[on] = {LabelNamed("SecondsLeftText")->fontSize,
                     LabelNamed("MoneyCollectedText")->fontSize, ScreenX(*Named("LeftButton")),
                     ScreenX(*Named("RightButton"))};
        // The moved button still steers.
        const int lane = Find<PlayerControls>()->CurrentLaneId;
        // The starting lane must have another lane to its right, or the click could not raise the
        // lane number by one.
        Click("RightButton");
        EXPECT_EQ(Find<PlayerControls>()->CurrentLaneId, lane + 1);
    }
    EXPECT_FLOAT_EQ(looks[1].secondsSize, looks[0].secondsSize * ComfortOptions::kBigHudScale);
    EXPECT_FLOAT_EQ(looks[1].moneySize, looks[0].moneySize * ComfortOptions::kBigHudScale);
    const float half = engine::UIRect::kReferenceSize.x / 2;
    EXPECT_GT(looks[0].rightX, half);
    // The left arrow stays left of the right one, and the next check puts the right one in the
    // left half of the canvas, so together they place both arrows there.
    EXPECT_LT(looks[1].leftX, looks[1].rightX);
    EXPECT_LT(looks[1].rightX, half);
}

TEST_F(ComfortOptionsTest, SteeringKeysAreChosenInSettingsAndSteerInTheLevel) {
    // Set before the window opens, so that Settings and the level both run as on a desktop.
    engine::Platform::SetCurrent(engine::RuntimePlatform::Desktop);
    OpenSettings();
    EXPECT_EQ(ButtonText("SteerLeftKeyButton"), "LEFT: A");
    EXPECT_EQ(ButtonText("SteerRightKeyButton"), "RIGHT: D");
    Click("SteerRightKeyButton");
    EXPECT_EQ(ButtonText("SteerRightKeyButton"), "PRESS A KEY");
    Input("tap L");
    EXPECT_EQ(ButtonText("SteerRightKeyButton"), "RIGHT: L");
    Click("SteerLeftKeyButton");
    Input("tap Escape");  // keeps the old key
    EXPECT_EQ(ButtonText("SteerLeftKeyButton"), "LEFT: A");
    engine::Prefs::Reload();
    EXPECT_EQ(ComfortOptions::SteerKey(true), engine::Key::L);

    StartLevel("Level1");
    PlayerControls& controls = *Find<PlayerControls>();
    const int lane = controls.CurrentLaneId;
    // D was replaced by L, so it must do nothing, while the arrow keys steer whatever letters are
    // chosen. From lane n the taps lead to n+1, n+1, n, n+1 and n, which is why the car ends where
    // it began.
    for (const char* key : {"tap L", "tap D", "tap A", "tap Right", "tap Left"}) {
        SCOPED_TRACE(key);
        const int before = controls.CurrentLaneId;
        Input(key);
        const std::string k = key;
        const int step = k == "tap L" || k == "tap Right" ? 1 : k == "tap D" ? 0 : -1;
        EXPECT_EQ(controls.CurrentLaneId, before + step);
    }
    EXPECT_EQ(controls.CurrentLaneId, lane);
}

}  // namespace
}  // namespace vornix::testing
