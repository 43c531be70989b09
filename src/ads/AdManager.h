#pragma once
// The ad service wrapper: initialises engine::Ads with the game's id and test flag, and shows
// rewarded videos and interstitials.
//
// The first manager created in the process becomes AdsManager::Instance() and survives every
// scene load; a later one destroys its own object at once. Put one in the first scene the game
// loads; its gameId and testMode are deployment settings read from content/ads.json:
//
//     auto* ads = engine.CreateObject("AdsManager")->AddComponent<AdsManager>();
//     ads->LoadSettings(check);  // errors name "ads.json" and the field
//
// Rewarded videos, two ways:
// - As the reward buttons do: a component that also implements engine::AdListener registers with
//   engine::Ads::AddListener(this) in its start step and gets OnAdReady / OnAdFinish(placement,
//   result) for every ad; the service drops it once its object is destroyed.
// - With a callback: ShowRewardedVideo(*this, [](engine::ShowResult r) { ... }) calls back once
//   with Finished, Skipped or Failed (also when the service reports an error) when that video ends,
//   at the start of a later frame, and not at all if `requester` has been destroyed by then. A
//   newer request replaces an unanswered one.
#include <functional>
#include <string>

#include "engine/Ads.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class ContentCheck;
}  // namespace engine

namespace vornix {

class AdsManager : public engine::Behaviour<AdsManager>, public engine::AdListener {
public:
    static constexpr const char* kRewardedVideo = "rewardedVideo";
    static constexpr const char* kSettingsFile = "ads.json";
    static constexpr int kInterstitialEvery = 5;

    // The surviving manager; null until the first one is created.
    static AdsManager* Instance() { return _instance.Get(); }

    std::string gameId;
    bool testMode = false;

    // Reads gameId and testMode from content/ads.json; false (recorded in `check`) when the file
    // or a field is missing or wrong.
    bool LoadSettings(engine::ContentCheck& check);

    bool IsRewardedVideoReady() const;
    // Shows "rewardedVideo" without asking whether it is ready.
    void ShowRewardedVideo();
    void ShowRewardedVideo(engine::Component& requester,
                           std::function<void(engine::ShowResult)> onFinish);
    // Shows the default placement when it is ready; otherwise logs that it is not.
    void ShowInterstitialAd();
    // Whether the level with this number is followed by an interstitial (every fifth one).
    static bool InterstitialAfter(int levelNumber) { return levelNumber % kInterstitialEvery == 0; }

    void OnCreate() override;
    void OnStart() override;
    void OnAdFinish(const std::string& placement, engine::ShowResult result) override;
    void OnAdError(const std::string& message) override;

private:
    void Answer(engine::ShowResult result);

    static inline engine::Handle<AdsManager> _instance;
    engine::Handle<engine::Component> _requester;
    std::function<void(engine::ShowResult)> _onFinish;
};

}  // namespace vornix
