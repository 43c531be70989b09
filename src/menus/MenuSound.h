#pragma once
// The menus' button and slide sounds, through the audio manager when there is one.
#include <string_view>

#include "audio/AudioManager.h"

namespace vornix {

inline void PlayMenuSound(std::string_view clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip);
}

}  // namespace vornix
