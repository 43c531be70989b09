#pragma once
// The level-completed screen's offer: watch a rewarded video to be paid the level's reward once
// more. The panel then shows the reward line twice and hides the offer.
#include <memory>

#include "ads/RewardVideoButton.h"
#include "engine/Handle.h"

namespace vornix {

class DoubleRewardButton : public RewardVideoButton {
public:
    // The button that starts the video; the scene binds its click.
    engine::Handle<engine::Button> doubleRewardButton;

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<DoubleRewardButton>(*this);
    }
    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    engine::Button* VideoButton() const override;
    bool BindsClick() const override { return false; }
    void GiveReward() override;
};

}  // namespace vornix
