// The double-reward offer on the level-completed screen: a finished video pays the reward again,
// a skipped one nothing, a failed one a warning.
#include <gtest/gtest.h>

#include <limits>

#include "LevelHarness.h"
#include "ads/AdManager.h"
#include "core/SaveSystem.h"
#include "engine/AdPlaceholder.h"
#include "engine/Ads.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "menus/MoneyRewardButton.h"
#include "scenes/UiKit.h"
#include "world/DoubleRewardButton.h"
#include "world/PauseMenu.h"
#include "world/RewardCountUp.h"
#include "world/World.h"

namespace vornix::testing {
namespace {

class RewardButtonsTest : public LevelHarness {
protected:
    // Level 1 completed for the first time with a reward of 150 (and its first stars' bonus),
    // its offer on screen.
    void CompleteWithReward() {
        // The lambda runs before the scene's first frame, so the level starts with this reward in
        // place of the one from its file. The star bonus is known only once the level is
        // completed, so `paid` is worked out afterwards.
        PlayToCompletion("Level1", [](World& w) { w.MoneyReward = 150; });
        paid = 150 + StarBonusPaid();
        ASSERT_EQ(SaveSystem::Instance().Money, paid);
        ASSERT_TRUE(Shown("MakeItDoubleButton"));
        Frames(1);
    }
    // Doubling adds a second child with the same name, so the children are walked and counted; a
    // lookup by name would give just one of them.
    std::vector<engine::Object*> RewardLines() {
        std::vector<engine::Object*> lines;
        for (const auto& child : Named("MoneyReward")->Children())
            if (child->name == "MoneyRewardText") lines.push_back(child.get());
        return lines;
    }
    // Answers the ad at once through Ads::Complete, without waiting for the placeholder to run.
    // The asserts before it make sure that the button itself opened the rewarded placement.
    void Answer(engine::ShowResult result) {
        Click("MakeItDoubleButton");
        ASSERT_TRUE(engine::Ads::IsShowing());
        EXPECT_EQ(engine::Ads::ShowingPlacement(), "rewardedVideo");
        engine::Ads::Complete(result);
        Frames(2);
    }
    int32_t paid = 0;
};

TEST_F(RewardButtonsTest, FinishedVideoPaysTheRewardAgain) {
    CompleteWithReward();
    EXPECT_TRUE(Named("MakeItDoubleButton")->GetComponent<engine::Button>()->interactable);
    Answer(engine::ShowResult::Finished);
    // LoadProfile is used instead of Instance so that the check covers what was saved, not just
    // the amount in memory.
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, 2 * paid);
    EXPECT_FALSE(Shown("MakeItDoubleButton"));
    const auto lines = RewardLines();
    ASSERT_EQ(lines.size(), 2u);
    // Each line shows the single reward, not the sum: with a `paid` of 150 both would show the
    // text for 150, while the profile holds 300.
    for (engine::Object* line : lines)
        EXPECT_EQ(line->GetComponent<engine::Label>()->text, RewardCountUp::TextOf(paid));
    EXPECT_EQ(lines[1]->GetComponent<engine::UIRect>()->anchoredPosition.y, -68);

    // What the player reads counts on, never back, to the sum, and stays there.
    auto shown = [&] {
        // Text that holds no readable amount becomes -1, which fails the comparison with the last
        // amount instead of passing unnoticed.
        return RewardCountUp::AmountOf(
                   Named("MoneyRewardShown")->GetComponent<engine::Label>()->text)
            .value_or(-1);
    };
    int last = shown();
    // Answer has run just two frames, so the count must still be on its way; an amount that jumped
    // straight to the sum would fail here.
    EXPECT_LT(last, 2 * paid);
    // The duration in seconds times 60 gives the frames of the whole count, and two more leave
    // room for rounding.
    for (int frame = 0; frame < static_cast<int>(RewardCountUp::kDuration * 60) + 2; ++frame) {
        Frames(1);
        EXPECT_GE(shown(), last);
        last = shown();
    }
    EXPECT_EQ(last, 2 * paid);
}

TEST_F(RewardButtonsTest, ARichProfileStopsAtTheLargestAmount) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // Only 100 fits below the limit while the level pays at least 150, so a plain addition would
    // overflow. CompleteWithReward can't be used here because it expects the profile to hold
    // exactly `paid`.
    SaveSystem::Instance().Money = kMax - 100;
    PlayToCompletion("Level1", [](World& w) { w.MoneyReward = 150; });
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, kMax);
    Frames(1);
    Answer(engine::ShowResult::Finished);
    // The profile is already full, so the doubled reward must leave it at the limit too.
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, kMax);
}

TEST_F(RewardButtonsTest, SkippedOrFailedVideoPaysNothing) {
    struct Case {
        engine::ShowResult result;
        bool warned;
    };
    for (const Case c :
         {Case{engine::ShowResult::Skipped, false}, Case{engine::ShowResult::Failed, true}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // Both cases share one test and one data folder. Without this the second completion would
        // be a replay on top of the first one's money, and the check in CompleteWithReward would
        // fail. The log is cleared for the same reason: a warning must come from the current case.
        ForgetProfile();
        engine::Log::ClearCapture();
        CompleteWithReward();
        Answer(c.result);
        EXPECT_EQ(SaveSystem::LoadProfile()->Money, paid);
        EXPECT_TRUE(Shown("MakeItDoubleButton"));
        EXPECT_EQ(RewardLines().size(), 1u);
        EXPECT_EQ(engine::Log::Contains(engine::LogLevel::Warning,
                                        "The ad did not finish due to an error."),
                  c.warned);
    }
}

TEST_F(RewardButtonsTest, OnlyAVideoTheButtonAskedForPaysAndOnlyWhenWatched) {
    // Each ad is answered on the placeholder the player sees: CLOSE once it has run.
    const auto watchToTheEnd = [&] {
        ASSERT_TRUE(engine::Ads::IsShowing());
        Frames(1);
        EXPECT_TRUE(Shown("AdSkipButton"));
        Frames(static_cast<int>(engine::AdPlaceholder::kLength * 60) + 2);
        // Read before the close click, while the ad is still showing and its placement is known.
        const bool rewarded = engine::Ads::ShowingPlacement() == AdsManager::kRewardedVideo;
        EXPECT_EQ(Named("TestAd")->FindChild("Countdown")->GetComponent<engine::Label>()->text,
                  rewarded ? "Reward earned" : "You can close the ad");
        EXPECT_FALSE(Shown("AdSkipButton")) << "a watched ad cannot be thrown away";
        Click("AdCloseButton");
        Frames(2);
    };
    CompleteWithReward();
    // The three ads run on one completed screen, so the amounts build on each other: `paid` after
    // the interstitial, still `paid` after a rewarded video started elsewhere, and twice that only
    // after the button's own.
    AdsManager::Instance()->ShowInterstitialAd();
    watchToTheEnd();
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, paid) << "an interstitial pays nothing";
    AdsManager::Instance()->ShowRewardedVideo();  // not asked for by the button
    watchToTheEnd();
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, paid);
    EXPECT_TRUE(Shown("MakeItDoubleButton"));
    Click("MakeItDoubleButton");
    watchToTheEnd();
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, 2 * paid);
}

TEST_F(RewardButtonsTest, OnlyTheRewardedPlacementMakesTheButtonPressable) {
    CompleteWithReward();
    auto& offer = *Named("MakeItDoubleButton")->GetComponent<DoubleRewardButton>();
    engine::Button& button = *offer.doubleRewardButton;
    // Switched off by hand, so that the second event has something to change and the first can be
    // seen to change nothing.
    button.interactable = false;
    offer.OnAdReady("video");
    EXPECT_FALSE(button.interactable);
    offer.OnAdReady("rewardedVideo");
    EXPECT_TRUE(button.interactable);
}

TEST_F(RewardButtonsTest, GarageVideoPaysNineHundredEveryTimeItIsWatched) {
    Load("MainMenu");
    Frames(1);
    Click("CarTuningButton");
    // Two thirds of a second for the garage to come up before its button is looked at.
    Frames(40);
    ASSERT_TRUE(Named("MoneyRewardButton")->GetComponent<engine::Button>()->interactable);
    // Finished comes both first and last, which shows that the offer can be taken again and that a
    // skipped or failed video in between doesn't block it. Two finished videos at 900 each make
    // the 1800 below.
    const engine::ShowResult answers[] = {engine::ShowResult::Finished, engine::ShowResult::Skipped,
                                          engine::ShowResult::Failed, engine::ShowResult::Finished};
    for (const engine::ShowResult answer : answers) {
        Click("MoneyRewardButton");
        ASSERT_TRUE(engine::Ads::IsShowing());
        engine::Ads::Complete(answer);
        Frames(2);
    }
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, 1800);
    EXPECT_EQ(SaveSystem::Instance().Money, 1800);
}

TEST_F(RewardButtonsTest, GarageVideoIsNotOfferedOnTheWebPlayer) {
    // Android is the counter-check: the button has to appear there, otherwise a renamed or removed
    // button would pass as hidden on the web player.
    for (const auto platform :
         {engine::RuntimePlatform::WebPlayer, engine::RuntimePlatform::Android}) {
        engine::Platform::SetCurrent(platform);
        Load("MainMenu");
        Frames(1);
        EXPECT_EQ(Shown("MoneyRewardButton"), platform != engine::RuntimePlatform::WebPlayer);
    }
    engine::Platform::SetCurrent(engine::RuntimePlatform::Desktop);
}

}  // namespace
}  // namespace vornix::testing
