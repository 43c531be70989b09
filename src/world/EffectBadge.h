#pragma once
// The running pickup effect on the HUD: its name and a bar that runs down with the time it has
// left. Effects report every frame while they run; a frame without a report hides the badge.
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
class Label;
class UIImage;
}  // namespace engine

namespace vornix {

class EffectBadge : public engine::Behaviour<EffectBadge> {
public:
    // The badge's object (shown while an effect runs), its name label and its countdown bar.
    engine::Handle<engine::Object> Badge;
    engine::Handle<engine::Label> Name;
    engine::Handle<engine::UIImage> Countdown;

    // An effect that runs: its name and the share of its time still left (1 at its start).
    void Report(std::string_view name, float left);

    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    bool reported_ = false;
};

}  // namespace vornix
