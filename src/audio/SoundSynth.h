#pragma once
// The game's sound effects, synthesized from oscillators, noise, envelopes and filters. Each
// call renders the sound afresh (a few milliseconds): ask once per sound and keep the clip.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"

namespace vornix {

// Every sound effect there is: the names the game plays, then the loops and extras the scenes
// put on their own players (the car engines, the police siren, the nitro and time-shift pickups).
const std::vector<std::string_view>& SoundNames();
// The ones the game asks the audio manager for by name (ClipNames and the crash, bomb, shield and
// teleport sounds): a level or menu scene checks its manager against them before it starts.
const std::vector<std::string_view>& PlayedSoundNames();

// Mono 44.1 kHz; absent for a name that is no sound.
std::shared_ptr<const engine::AudioClip> SynthesizeSound(std::string_view name);
// True for the names SynthesizeSound makes.
bool IsSoundName(std::string_view name);
// The length in frames of the sound SynthesizeSound makes, without making it; 0 for no sound.
int64_t SoundFrames(std::string_view name);
// The sound, or where nobody hears it (`heard` false) silence of its exact length, so that
// players start, end and loop as they would with it.
std::shared_ptr<const engine::AudioClip> MakeSound(std::string_view name, bool heard);

// The sounds made to repeat seamlessly: play them with loop set.
bool IsLoopingSound(std::string_view name);

}  // namespace vornix
