#pragma once
// The menus' top bar: the player's money, and the time until the next daily prize on request.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Label;
}

namespace vornix {

class DailyRewards;

class TopMenuBar : public engine::Behaviour<TopMenuBar> {
public:
    engine::Handle<engine::Label> MoneyValue;
    engine::Handle<engine::Label> GiftValue;
    engine::Handle<vornix::DailyRewards> DailyRewards;

    // Writes "HH:MM:SS" until the next prize into GiftValue.
    void DailyTime();

    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};

}  // namespace vornix
