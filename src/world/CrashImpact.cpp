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

    if (_time >= std::max({kFlashTime, kBlastTime, kShakeTime})) _playing = false;
}

void CrashImpact::RemapRefs(const engine::RefRemap& remap) {
    remap(Flash);
    remap(Blast);
    remap(_shake);
}

}  // namespace vornix
