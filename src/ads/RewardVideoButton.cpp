/*
 * Carries one reward offer from click to payment. A click raises _awaitingVideo and passes the
 * request to the surviving AdsManager; the result comes back separately, through the ad service's
 * listener call, and pays only while that flag is up. Registration in OnStart is what lets
 * readiness and results reach the object.
 */
#include "ads/RewardVideoButton.h"

#include "ads/AdManager.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"

namespace vornix {

void RewardVideoButton::OnStart() {
    AdsManager* ads = AdsManager::Instance();
    if (engine::Button* button = VideoButton()) {
        button->interactable = ads && ads->IsRewardedVideoReady();
        if (BindsClick()) button->AddListener(this, &RewardVideoButton::ShowRewardedVideo);
    }
    engine::Ads::AddListener(this);
}

void RewardVideoButton::OnDestroyed() {
    engine::Ads::RemoveListener(this);
}

void RewardVideoButton::ShowRewardedVideo() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // Set before the request goes out, so a result delivered during the call still finds the flag
    // up.
    _awaitingVideo = true;
    ads->ShowRewardedVideo();
}

void RewardVideoButton::OnAdReady(const std::string& placement) {
    if (placement != AdsManager::kRewardedVideo) return;
    if (engine::Button* button = VideoButton()) button->interactable = true;
}

void RewardVideoButton::OnAdFinish(const std::string& placement, engine::ShowResult result) {
    // Every listener hears every ad: an interstitial, or a video another screen asked for, is
    // not this button's to pay for.
    if (placement != AdsManager::kRewardedVideo || !_awaitingVideo) return;
    // Whatever the outcome, the click is used up: it pays at most once.
    _awaitingVideo = false;
    switch (result) {
        case engine::ShowResult::Failed:
            engine::Log::Warning("The ad did not finish due to an error.");
            return;
        case engine::ShowResult::Skipped:
            return;
        case engine::ShowResult::Finished:
            GiveReward();
            return;
    }
}

}  // namespace vornix
