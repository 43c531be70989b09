// The ad manager over the local test-mode service, in real scenes.
#include "ads/AdManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../records/MonoPeer.h"
#include "../records/TempContentDir.h"
#include "engine/ContentCheck.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace vornix {
namespace {

using engine::ShowResult;

// A stand-in for a screen that asks for a video.
class Requester : public engine::Behaviour<Requester> {};

// A screen that listens to the service itself, as the reward buttons do.
class ReadyCatcher : public engine::Behaviour<ReadyCatcher>, public engine::AdListener {
public:
    std::vector<std::string> ready;
    void OnAdReady(const std::string& placement) override { ready.push_back(placement); }
};

// Two scenes, each with its own manager and screen. A manager's game id is its scene's name, so
// the id the service ends up with tells which manager started it. The service is reached through
// static calls and outlives the fixture, which is why it is reset both before and after a test.
class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Ads::Reset();
        engine::Log::ClearCapture();
        for (const char* scene : {"First", "Second"}) {
            // `scene` is copied. It points to a string literal, so the builder can still use it
            // when the scene is loaded after this loop has ended.
            engine.RegisterScene(scene, [scene](engine::Engine& e) {
                auto* ads = e.CreateObject(std::string("Ads") + scene)->AddComponent<AdsManager>();
                ads->gameId = scene;
                ads->testMode = true;
                e.CreateObject("Screen")->AddComponent<Requester>();
            });
        }
    }
    void TearDown() override { engine::Ads::Reset(); }

    // A second call in the same test loads "First" again, but the manager from the first call
    // survives that load, so both calls return the same object.
    AdsManager& Start() {
        engine.LoadSceneNow("First");
        Run(2);  // start step, then the service's first ready report
        return *AdsManager::Instance();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60);
    }
    // A scene must be loaded and its Requester still alive, because the result of Find is
    // dereferenced.
    Requester& Screen() { return *engine.Find<Requester>(); }

    // TearDown runs before this member is destroyed, so the service is reset while the scene's
    // objects still exist.
    engine::Engine engine;
};

TEST_F(AdsManagerTest, FirstManagerSurvivesAndInitialisesTheServiceOnce) {
    AdsManager& first = Start();
    EXPECT_TRUE(engine::Ads::IsInitialized());
    EXPECT_EQ(engine::Ads::GameId(), "First");
    EXPECT_TRUE(engine::Ads::IsTestMode());

    engine.LoadSceneNow("Second");
    Run(1);
    EXPECT_EQ(AdsManager::Instance(), &first);
    EXPECT_EQ(engine.FindByName("AdsSecond"), nullptr);
    EXPECT_EQ(engine.FindAll<AdsManager>().size(), 1u);
    // Had the duplicate started the service again, the id would now read "Second".
    EXPECT_EQ(engine::Ads::GameId(), "First");
}

TEST_F(AdsManagerTest, ListenersThatCameBeforeTheServiceHearEveryPlacementReady) {
    engine.LoadSceneNow("First");
    // LoadSceneNow builds the objects, but start steps wait for the first Frame, which leaves this
    // gap for attaching a listener.
    auto* early = engine.FindByName("Screen")->AddComponent<ReadyCatcher>();
    engine::Ads::AddListener(early);  // before the manager's start step starts the service
    Run(2);
    // Comparing the whole vector also fixes the order, default placement first, and rules out a
    // second report of either placement.
    EXPECT_EQ(early->ready, (std::vector<std::string>{engine::Ads::kDefaultPlacement,
                                                      AdsManager::kRewardedVideo}));
}

TEST_F(AdsManagerTest, RewardedVideoResultReachesTheRequesterOnce) {
    for (const ShowResult result :
         {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
        AdsManager& ads = Start();
        ASSERT_TRUE(ads.IsRewardedVideoReady());
        std::vector<ShowResult> got;
        ads.ShowRewardedVideo(Screen(), [&](ShowResult r) { got.push_back(r); });
        EXPECT_EQ(engine::Ads::ShowingPlacement(), "rewardedVideo");
        EXPECT_FALSE(ads.IsRewardedVideoReady());

        engine::Ads::Complete(result);
        EXPECT_TRUE(got.empty());  // callbacks come on the engine thread, next frame
        // Three frames instead of one give a repeated callback the chance to show up in `got`.
        Run(3);
        EXPECT_EQ(got, std::vector<ShowResult>{result});
        EXPECT_TRUE(ads.IsRewardedVideoReady());
    }
}

TEST_F(AdsManagerTest, NothingReachesARequesterDestroyedMeanwhile) {
    AdsManager& ads = Start();
    // One counter serves both halves of the test, and `ads` stays valid through both scene loads
    // because the first manager survives them.
    int calls = 0;
    ads.ShowRewardedVideo(Screen(), [&](ShowResult) { ++calls; });
    engine.Destroy(&Screen().Owner());
    Run(1);
    engine::Ads::Complete(ShowResult::Finished);
    Run(3);
    EXPECT_EQ(calls, 0);

    // The same when the screen goes with a scene load while the video plays.
    engine.LoadSceneNow("First");
    Run(1);
    ads.ShowRewardedVideo(Screen(), [&](ShowResult) { ++calls; });
    engine.LoadSceneNow("Second");
    engine::Ads::Complete(ShowResult::Finished);
    Run(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(AdsManagerTest, VideoBeforeTheServiceStartsFails) {
    engine.LoadSceneNow("First");
    // No frame yet: the service is not initialised.
    std::vector<ShowResult> got;
    AdsManager::Instance()->ShowRewardedVideo(Screen(), [&](ShowResult r) { got.push_back(r); });
    // Start uses the same two frames to get the service ready, so a request merely held back until
    // then would not end in this lone Failed.
    Run(2);
    EXPECT_EQ(got, std::vector<ShowResult>{ShowResult::Failed});
}

TEST_F(AdsManagerTest, InterstitialShowsWhenReadyAndOtherwiseSaysSo) {
    AdsManager& ads = Start();
    ads.ShowRewardedVideo();  // the service is busy now
    ads.ShowInterstitialAd();
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Info,
                              "Interstitial ad not ready at the moment! Please try again later!"));
    engine::Ads::Complete(ShowResult::Skipped);
    Run(1);

    ads.ShowInterstitialAd();
    EXPECT_TRUE(engine::Ads::IsShowing());
    EXPECT_EQ(engine::Ads::ShowingPlacement(), engine::Ads::kDefaultPlacement);
}

TEST(AdsManagerLevels, InterstitialFollowsEveryFifthLevel) {
    // The expected levels are spelled out instead of computed with a remainder, so a slip in the
    // rule cannot be mirrored here.
    for (int level = 1; level <= 30; ++level)
        EXPECT_EQ(AdsManager::InterstitialAfter(level), level == 5 || level == 10 || level == 15 ||
                                                            level == 20 || level == 25 ||
                                                            level == 30)
            << level;
}

class AdsSettingsTest : public testing::TempContentDir {
protected:
    void Write(const std::string& text) { WriteFile("ads.json", text); }
};

TEST_F(AdsSettingsTest, ShippedSettingsLoad) {
    engine::Files::SetContentDir("");  // the build's copy, as the game reads it
    engine::ContentCheck check;
    // LoadSettings works on a manager that belongs to no object or scene, so settings can be
    // checked without an engine.
    AdsManager ads;
    EXPECT_TRUE(ads.LoadSettings(check));
    EXPECT_TRUE(check.Ok());
    EXPECT_FALSE(ads.gameId.empty());
}

TEST_F(AdsSettingsTest, BadSettingsNameTheFileAndField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Each text spoils one thing. The last is cut off inside the object and cannot be parsed, so
    // no field can be blamed and the error goes under "(file)".
    const Case cases[] = {
        {R"({"testMode": true})", "gameId"},
        {R"({"gameId": "", "testMode": true})", "gameId"},
        {R"({"gameId": 12, "testMode": true})", "gameId"},
        {R"({"gameId": "12", "testMode": "yes"})", "testMode"},
        {R"({"gameId": "12", )", "(file)"},
    };
    for (const Case& c : cases) {
        Write(c.text);
        // A new check in each round keeps an earlier round's error from satisfying Has.
        engine::ContentCheck check;
        AdsManager ads;
        EXPECT_FALSE(ads.LoadSettings(check)) << c.text;
        EXPECT_TRUE(check.Has("ads.json", c.field)) << c.text;
    }
    // A missing file is reported under the same "(file)" name as one that cannot be parsed.
    std::filesystem::remove(dir + "/ads.json");
    engine::ContentCheck check;
    AdsManager ads;
    EXPECT_FALSE(ads.LoadSettings(check));
    EXPECT_TRUE(check.Has("ads.json", "(file)"));
}

}  // namespace
}  // namespace vornix
