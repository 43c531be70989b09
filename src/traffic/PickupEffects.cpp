/*
 * Forwards pickup sounds to the audio manager and effect changes to the trace; without an audio
 * manager the sound is skipped.
 */
#include "traffic/PickupEffects.h"

#include <string>

#include "audio/AudioManager.h"
#include "engine/Trace.h"

namespace vornix {

void PlayPickupSound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(name);
}

void TraceEffect(std::string_view effect, std::string_view phase, float value) {
    // The views are copied into strings for the trace fields.
    engine::Trace::Write(
        "effect",
        {{"effect", std::string(effect)}, {"phase", std::string(phase)}, {"value", value}});
}

}  // namespace vornix
