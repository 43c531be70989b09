#pragma once
// The money shown in the menus' top bar, "{0}$", kept up to date with the profile (purchases and
// rewards change it while the menu is open).
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Label;
}

namespace vornix {

class MenuMoney : public engine::Behaviour<MenuMoney> {
public:
    engine::Handle<engine::Label> MoneyText;

    void OnStart() override { Refresh(); }
    void OnFrame() override { Refresh(); }
    void RemapRefs(const engine::RefRemap& remap) override { remap(MoneyText); }

private:
    void Refresh();

    bool _shown = false;
    int32_t _shownMoney = 0;
};

}  // namespace vornix
