#include "traffic/LastingPickup.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "world/EffectBadge.h"

namespace vornix {

void LastingPickup::Begin() {
    HideItem();
    _active = true;
}

void LastingPickup::OnFrame() {
    if (!_active) {
        PickupBase::OnFrame();
        return;
    }
    if (_timeElapsed >= Duration()) {
        End();
        engine::Destroy(&Owner());
        // Destruction is deferred to the end of the frame: do not end twice meanwhile.
        _active = false;
        SetEnabled(false);
        return;
    }
    _timeElapsed += engine::Time::Delta();
    if (EffectBadge* badge = engine::Find<EffectBadge>())
        badge->Report(EffectName(), Duration() > 0 ? 1 - _timeElapsed / Duration() : 0);
}

}  // namespace vornix
