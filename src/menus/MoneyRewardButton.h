#pragma once
// The garage's offer: watch a rewarded video for 900 money, as often as the player likes.
#include <cstdint>
#include <memory>

#include "ads/RewardVideoButton.h"
#include "engine/Handle.h"

namespace vornix {

class MoneyRewardButton : public RewardVideoButton {
public:
    static constexpr int32_t kReward = 900;

    // The button that starts the video; its click is bound at start.
    engine::Handle<engine::Button> moneyRewardButton;

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<MoneyRewardButton>(*this);
    }
    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    engine::Button* VideoButton() const override;
    bool BindsClick() const override { return true; }
    void GiveReward() override;
};

}  // namespace vornix
