#pragma once
// The Settings overlay: the music and sound switches. Each flips the playing audio at once and is
// stored in the settings file; its label reads "ON" in green or "OFF" in red.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Label;
}

namespace vornix {

class SettingsMenu : public engine::Behaviour<SettingsMenu> {
public:
    engine::Handle<engine::Label> MusicButtonText;
    engine::Handle<engine::Label> SoundsButtonText;

    void ToggleMusic();
    void ToggleSound();
    void BackToMainMenu();

    void OnStart() override;
    // Also on every showing, so the window never opens with its scene text for a frame.
    void OnActivate() override { OnStart(); }
    void RemapRefs(const engine::RefRemap& remap) override {
        remap(MusicButtonText);
        remap(SoundsButtonText);
    }
};

}  // namespace vornix
