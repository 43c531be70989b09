#include "world/CrashImpact.h"

#include <algorithm>
#include <string>

#include "core/ComfortOptions.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/UIImage.h"
#include "world/ShakeBehaviour.h"

namespace vornix {
namespace {

// The fireball sits on the car's bonnet, where the traffic comes from.
constexpr float kBlastAhead = 1.1f;
constexpr float kFlashAlpha = 0.8f;
// A long hitch must not swallow the whole effect.
constexpr float kLongestStep = 1.0f / 20;

}  // namespace

void CrashImpact::Play() {
    const engine::Object* car = engine::FindByName("Player");
    if (!car) return;
    if (engine::Object* blast = Blast.Get()) {
        const engine::Vec3 at = car->transform.Position();
        blast->transform.SetPosition({at.x, at.y + kBlastAhead, at.z});
        blast->SetActive(true);
    }
    // A calm screen has no white flash; the fireball still says what happened.
    if (engine::Object* flash = Flash.Get())
        flash->SetActive(!ComfortOptions::On(Comfort::CalmScreen));
    _carX = car->transform.Position().x;
    _knocked = 0;
    if (const engine::Object* hitter = Hitter.Get()) {
        _hitterX = hitter->transform.Position().x;
        _side = _hitterX < _carX ? -1.0f : 1.0f;
    }
    if (!_playing) {
        _shake = engine::Find<ShakeBehaviour>();
        if (const ShakeBehaviour* shake = _shake.Get()) _restMagnitude = shake->shakeMagnitude;
    }
    _playing = true;
    _time = 0;
    Apply();
}

void CrashImpact::OnFrame() {
    if (_playing) Advance(std::min(engine::Time::UnscaledDelta(), kLongestStep));
}

void CrashImpact::Advance(float seconds) {
    if (!_playing) return;
    _time += seconds;
    Apply();
}

void CrashImpact::Apply() {
    // Both cars are pushed apart, fast at first, each turned away from the other.
    const float u = std::clamp(_time / kKnockTime, 0.0f, 1.0f);
    const float knock = 1 - (1 - u) * (1 - u);
    if (knock != _knocked) {
        _knocked = knock;
        if (engine::Object* car = engine::FindByName("Player")) {
            engine::Vec3 at = car->transform.Position();
            at.x = _carX - _side * kKnockCar * knock;
            car->transform.SetPosition(at);
            car->transform.localRotation = _side * kKnockCarDegrees * knock;
        }
        if (engine::Object* hitter = Hitter.Get()) {
            engine::Vec3 at = hitter->transform.Position();
            at.x = _hitterX + _side * kKnockHitter * knock;
            hitter->transform.SetPosition(at);
            hitter->transform.localRotation = -_side * kKnockHitterDegrees * knock;
        }
    }

    const float flash = 1 - std::clamp(_time / kFlashTime, 0.0f, 1.0f);
    if (engine::Object* object = Flash.Get()) {
        if (auto* image = object->GetComponent<engine::UIImage>())
            image->color.a = kFlashAlpha * flash * flash;
        if (flash <= 0) object->SetActive(false);
    }

    if (engine::Object* object = Blast.Get()) {
        const float t = std::clamp(_time / kBlastTime, 0.0f, 1.0f);
        if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) {
            const int frame = std::min(kBlastFrames - 1, static_cast<int>(t * kBlastFrames));
            renderer->sprite = engine::Assets::FindSprite("explosion_" + std::to_string(frame));
            // The last third fades, so the car it covered comes back into view.
            renderer->color.a = std::clamp((1 - t) * 3, 0.0f, 1.0f);
        }
        const float grow = 1.3f + 0.5f * t;
        object->transform.localScale = {grow, grow};
        if (t >= 1) object->SetActive(false);
    }

    // The camera's own shake does the moving; time stands still, so it is told how long.
    if (ShakeBehaviour* shake = _shake.Get()) {
        const float left = 1 - std::clamp(_time / kShakeTime, 0.0f, 1.0f);
        if (left > 0) {
            shake->shakeMagnitude = kShakeMagnitude * left;
            shake->shakeDuration = 1;
        } else {
            shake->shakeMagnitude = _restMagnitude;
            shake->shakeDuration = 0;
        }
    }

    if (_time >= std::max({kFlashTime, kBlastTime, kShakeTime, kKnockTime})) _playing = false;
}

void CrashImpact::RemapRefs(const engine::RefRemap& remap) {
    remap(Flash);
    remap(Blast);
    remap(Hitter);
    remap(_shake);
}

}  // namespace vornix
