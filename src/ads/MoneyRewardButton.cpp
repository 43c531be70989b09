#include "ads/MoneyRewardButton.h"

#include "ads/AdManager.h"
#include "audio/AudioManager.h"
#include "audio/ClipNames.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "profile/Money.h"
#include "profile/SaveSystem.h"

namespace vornix {

void MoneyRewardButton::OnStart() {
    AdsManager* ads = AdsManager::Instance();
    if (engine::Button* button = moneyRewardButton.Get()) {
        button->interactable = ads && ads->IsRewardedVideoReady();
        button->AddListener(this, &MoneyRewardButton::ShowRewardedVideo);
    }
    engine::Ads::AddListener(this);
}

void MoneyRewardButton::OnDestroyed() {
    engine::Ads::RemoveListener(this);
}

void MoneyRewardButton::ShowRewardedVideo() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedVideo();
}

void MoneyRewardButton::OnAdReady(const std::string& placement) {
    if (placement != AdsManager::kRewardedVideo) return;
    if (engine::Button* button = moneyRewardButton.Get()) button->interactable = true;
}

void MoneyRewardButton::OnAdFinish(const std::string& /*placement*/, engine::ShowResult result) {
    if (result == engine::ShowResult::Failed) {
        engine::Log::Warning("The ad did not finish due to an error.");
        return;
    }
    if (result != engine::ShowResult::Finished) return;
    ProfileData& profile = SaveSystem::Instance();
    profile.Money = AddMoney(profile.Money, kReward);
    SaveSystem::Save();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(ClipNames::CASH_SOUND);
}

}  // namespace vornix
