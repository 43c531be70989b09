#pragma once
// The language and comfort rows of the Settings window: the language button steps through the
// system's language and every catalogue, each comfort switch reads "ON" or "OFF", and a steering
// key button waits for the next key pressed (Escape keeps the old one). Every choice is kept in
// the preference store at once.
#include <array>

#include "core/ComfortOptions.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Label;
}

namespace vornix {

class ComfortMenu : public engine::Behaviour<ComfortMenu> {
public:
    static constexpr int kOptions = 4;  // by Comfort

    engine::Handle<engine::Label> LanguageText;
    std::array<engine::Handle<engine::Label>, kOptions> OptionTexts;
    std::array<engine::Handle<engine::Label>, 2> KeyTexts;  // left, right; absent without keys

    void NextLanguage();
    void ToggleCalmScreen() { Toggle(Comfort::CalmScreen); }
    void ToggleClearShapes() { Toggle(Comfort::ClearShapes); }
    void ToggleBigHudText() { Toggle(Comfort::BigHudText); }
    void ToggleLeftHanded() { Toggle(Comfort::LeftHanded); }
    void CaptureLeftKey() { Capture(0); }
    void CaptureRightKey() { Capture(1); }
    bool Capturing() const { return _capturing >= 0; }

    void OnStart() override;
    void OnActivate() override { OnStart(); }
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override {
        remap(LanguageText);
        for (auto& text : OptionTexts) remap(text);
        for (auto& text : KeyTexts) remap(text);
    }

private:
    void Toggle(Comfort option);
    void Capture(int side);
    void ShowKeys();

    int _capturing = -1;  // the side waiting for its key
};

}  // namespace vornix
