/*
 * Shakes a target object, its own unless another is set, around the position it had on activation.
 * TriggerShake sets the time left and OnFrame uses it up, then puts the target back.
 */
#include "world/ShakeBehaviour.h"

#include "core/ComfortOptions.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Trace.h"

namespace vornix {

void ShakeBehaviour::OnCreate() {
    if (!_cameraTransform) _cameraTransform = &Owner();
}

void ShakeBehaviour::OnActivate() {
    _calm = ComfortOptions::On(Comfort::CalmScreen) ? ComfortOptions::kCalmShake : 1.0f;
    if (engine::Object* target = _cameraTransform.Get())
        initialPosition = target->transform.localPosition;
}

void ShakeBehaviour::TriggerShake(float duration) {
    // Replaces the time left instead of adding to it, so a shorter call cuts a running shake
    // short.
    shakeDuration = duration;
}

void ShakeBehaviour::OnFrame() {
    engine::Object* target = _cameraTransform.Get();
    if (!target) return;
    if (shakeDuration > 0) {
        if (!_shaking) engine::Trace::Write("effect", {{"effect", "shake"}, {"phase", "begin"}});
        _shaking = true;
        const engine::Vec3 offset = engine::Random::InsideUnitSphere();
        // Offset from the resting position, not the current one, so the target does not drift.
        target->transform.localPosition = initialPosition + offset * shakeMagnitude * _calm;
        // With a dampingSpeed of 2, a duration of 1 lasts half a second.
        shakeDuration -= engine::Time::Delta() * dampingSpeed;
    } else {
        if (_shaking) engine::Trace::Write("effect", {{"effect", "shake"}, {"phase", "end"}});
        _shaking = false;
        shakeDuration = 0;
        target->transform.localPosition = initialPosition;
    }
}

}  // namespace vornix
