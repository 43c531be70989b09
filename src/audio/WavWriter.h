#pragma once
// Writes a clip to a 16-bit PCM WAV file, for listening to the synthesized sounds outside the
// game. Goes through engine::Files like every other write.
#include <string>

#include "engine/AudioClip.h"

namespace vornix {

// False (with the reason in `error`, if given) when the file cannot be written.
bool WriteWav(const engine::AudioClip& clip, const std::string& path, std::string* error = nullptr);

}  // namespace vornix
