#pragma once
// Places the garage panel below the screen by the screen's height-to-width quotient (an integer,
// not the exact aspect): -(design width x quotient). The screen is the reference canvas.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace vornix {

class MenuRatio : public engine::Behaviour<MenuRatio> {
public:
    engine::Handle<engine::Object> TuningMenu;
    engine::Handle<engine::Object> LevelSelectMenu;
    int32_t _designWidth = 1080;

    // The garage panel's anchored y for a screen of `width` x `height` pixels.
    static float TuningMenuY(int32_t designWidth, int width, int height);

    void OnStart() override;
    void RemapRefs(const engine::RefRemap& remap) override {
        remap(TuningMenu);
        remap(LevelSelectMenu);
    }
};

}  // namespace vornix
