/*
 * Keeps a single ad manager across scene loads and passes a rewarded video's outcome to whoever
 * asked for it. Creation claims the shared instance and starts listening, and the start step then
 * initialises the service with the id and test flag held at that moment, so settings must be
 * loaded before it. A request with a callback waits in _requester and _onFinish until a finish or
 * an error reaches Answer, which empties both.
 */
#include "ads/AdManager.h"

#include "engine/ContentCheck.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace vornix {

void AdsManager::OnCreate() {
    engine::Engine& e = *Owner().GetEngine();
    // A duplicate leaves here, before it can replace the instance or register as a listener.
    if (AdsManager* first = _instance.Get(); first && first != this) {
        e.Destroy(&Owner());
        return;
    }
    _instance = this;
    e.SurviveLoads(&Owner());
    // Listening from creation on, so that a video asked for before the start step still gets
    // its answer.
    engine::Ads::AddListener(this);
}

void AdsManager::OnStart() {
    engine::Ads::Initialize(gameId, testMode, {engine::Ads::kDefaultPlacement, kRewardedVideo});
}

bool AdsManager::LoadSettings(engine::ContentCheck& check) {
    const engine::ContentReader file(kSettingsFile, check);
    if (!file.Loaded()) return false;
    const auto id = file.String(file.Root(), "", "gameId");
    const auto test = file.Bool(file.Root(), "", "testMode");
    // Both fields are read before this point, so one pass can record problems in each. The members
    // change only when both values are usable.
    if (id && id->empty()) file.Fail("gameId", "must not be empty");
    if (!id || id->empty() || !test) return false;
    gameId = *id;
    testMode = *test;
    return true;
}

bool AdsManager::IsRewardedVideoReady() const {
    return engine::Ads::IsReady(kRewardedVideo);
}

void AdsManager::ShowRewardedVideo() {
    engine::Ads::Show(kRewardedVideo);
}

void AdsManager::ShowRewardedVideo(engine::Component& requester,
                                   std::function<void(engine::ShowResult)> onFinish) {
    _requester = &requester;
    _onFinish = std::move(onFinish);
    ShowRewardedVideo();
}

void AdsManager::ShowInterstitialAd() {
    if (engine::Ads::IsReady())
        engine::Ads::Show();
    else
        engine::Log::Info("Interstitial ad not ready at the moment! Please try again later!");
}

void AdsManager::OnAdFinish(const std::string& placement, engine::ShowResult result) {
    // An interstitial that finishes leaves a waiting video request untouched.
    if (placement == kRewardedVideo) Answer(result);
}

// The service reports a video it could not show only as an error.
void AdsManager::OnAdError(const std::string&) {
    Answer(engine::ShowResult::Failed);
}

void AdsManager::Answer(engine::ShowResult result) {
    if (!_onFinish) return;
    // Moved out and cleared before the call, so a callback that requests another video does not
    // have its new request wiped, and a second report finds nothing to answer.
    auto onFinish = std::move(_onFinish);
    _onFinish = nullptr;
    engine::Component* requester = _requester.Get();
    _requester.Reset();
    if (requester && requester->HasOwner() && !requester->Owner().IsDestroyed()) onFinish(result);
}

}  // namespace vornix
