#pragma once
// What the two reward buttons share: the button that starts a rewarded video is pressable while
// the service reports "rewardedVideo" ready (it becomes so when the service says so later, and
// is never disabled again), a finished video this button asked for pays the button's reward, a
// skipped one nothing, a failed one a warning; other ads pay nothing. Each button registers with
// the ad service at its start step and hears nothing once its object is destroyed.
#include <string>

#include "engine/Ads.h"
#include "engine/Component.h"

namespace engine {
class Button;
}

namespace vornix {

class RewardVideoButton : public engine::Component, public engine::AdListener {
public:
    // The button's click action.
    void ShowRewardedVideo();

    void OnAdReady(const std::string& placement) override;
    void OnAdFinish(const std::string& placement, engine::ShowResult result) override;

    void OnStart() override;
    void OnDestroyed() override;

protected:
    // The button that starts the video.
    virtual engine::Button* VideoButton() const = 0;
    // Whether the start step binds ShowRewardedVideo to the button (otherwise the scene does).
    virtual bool BindsClick() const = 0;
    // Pays for a fully watched video.
    virtual void GiveReward() = 0;

private:
    bool _awaitingVideo = false;
};

}  // namespace vornix
