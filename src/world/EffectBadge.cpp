/*
 * Report raises a flag that the next OnFrame consumes, so the badge is hidden only on a frame step
 * that had no report since the one before.
 */
#include "world/EffectBadge.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"

namespace vornix {

void EffectBadge::Report(std::string_view name, float left) {
    reported_ = true;
    if (engine::Object* badge = Badge.Get(); badge && !badge->ActiveSelf()) badge->SetActive(true);
    // Assigned only on a change, so that a steady frame allocates nothing.
    if (engine::Label* label = Name.Get(); label && label->text != name) label->text = name;
    if (engine::UIImage* bar = Countdown.Get()) bar->fillAmount = std::clamp(left, 0.0f, 1.0f);
}

void EffectBadge::OnFrame() {
    if (!reported_)
        if (engine::Object* badge = Badge.Get(); badge && badge->ActiveSelf())
            badge->SetActive(false);
    // Lowered whether or not the badge was hidden, so one report keeps it up for a single frame
    // step.
    reported_ = false;
}

void EffectBadge::RemapRefs(const engine::RefRemap& remap) {
    remap(Badge);
    remap(Name);
    remap(Countdown);
}

}  // namespace vornix
