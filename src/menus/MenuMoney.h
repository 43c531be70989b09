#pragma once
// The money shown in the menus' top bar, "{0}$", kept up to date with the profile (purchases and
// rewards change it while the menu is open). A gain counts up to the new sum, so a claim is felt;
// spending shows at once.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Label;
}

namespace vornix {

class MenuMoney : public engine::Behaviour<MenuMoney> {
public:
    static constexpr float kCountTime = 0.8f;

    engine::Handle<engine::Label> MoneyText;

    void OnStart() override { Refresh(); }
    void OnFrame() override { Refresh(); }
    void RemapRefs(const engine::RefRemap& remap) override { remap(MoneyText); }

private:
    void Refresh();

    void Write(int32_t amount);

    bool _shown = false;
    int32_t _shownMoney = 0;  // what the label says
    int32_t _from = 0;        // where the count started
    int32_t _target = 0;      // the profile's money it counts to
    float _time = kCountTime;
};

}  // namespace vornix
