#pragma once
// The menu scene's first screen for now: the game's title, money, mode and a button that goes on
// with the highest open level of the current mode.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Label;
}

namespace vornix {

class ContinueMenu : public engine::Behaviour<ContinueMenu> {
public:
    engine::Handle<engine::Label> MoneyText;
    engine::Handle<engine::Label> ModeText;
    engine::Handle<engine::Label> LevelText;

    // The level the continue button loads: the current mode's highest open level (1 to 30).
    static int32_t ContinueLevel();
    void ContinueButton();

    void OnStart() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};

}  // namespace vornix
