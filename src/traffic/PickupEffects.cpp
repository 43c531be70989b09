/*
 * Plays pickup sounds and records effects in the trace and the score, doing without the audio
 * manager or World when either is absent.
 */
#include "traffic/PickupEffects.h"

#include <string>

#include "audio/AudioManager.h"
#include "engine/Engine.h"
#include "engine/Trace.h"
#include "world/World.h"

namespace vornix {

void PlayPickupSound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(name);
}

void TraceEffect(std::string_view effect, std::string_view phase, float value) {
    engine::Trace::Write(
        "effect",
        {{"effect", std::string(effect)}, {"phase", std::string(phase)}, {"value", value}});
}

// The trace line is written even without a World; only the points depend on one.
void BeginEffect(std::string_view effect, float value) {
    TraceEffect(effect, "begin", value);
    if (World* world = engine::Find<World>()) world->Score.AddEffect(effect);
}

}  // namespace vornix
