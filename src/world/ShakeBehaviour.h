#pragma once
// The camera shake the bomb starts: while shakeDuration is above 0 the shaken transform sits at
// its rest position plus a random offset of up to shakeMagnitude, and the duration runs down with
// scaled time (so a paused game keeps trembling); then it goes back to rest exactly. A new shake
// replaces the remaining one.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Object;
}

namespace vornix {

class ShakeBehaviour : public engine::Behaviour<ShakeBehaviour> {
public:
    // The object whose transform is shaken; this component's own when not set.
    engine::Handle<engine::Object> _cameraTransform;
    float shakeDuration = 0;
    float shakeMagnitude = 0.3f;
    float dampingSpeed = 1;
    engine::Vec3 initialPosition;

    void TriggerShake(float duration);

    void OnCreate() override;
    void OnActivate() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override { remap(_cameraTransform); }

private:
    bool _shaking = false;
    float _calm = 1;  // the share of the shake a calm screen keeps
};

}  // namespace vornix
