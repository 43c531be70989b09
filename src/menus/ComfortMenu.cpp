/*
 * Fills the labels from the stored preferences and writes each press back to those stores,
 * redrawing the labels the press affects. The state between frames is `_capturing`: -1 when idle,
 * otherwise the side, 0 or 1, whose key is awaited. Capture sets it, OnFrame polls the keyboard
 * while it is set and clears it on the first key, and ShowKeys draws either the prompt or the
 * key's name from it.
 */
#include "menus/ComfortMenu.h"

#include <string>
#include <vector>

#include "core/ClipNames.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Translation.h"
#include "engine/ui/Label.h"
#include "menus/MenuSound.h"

namespace vornix {
namespace {

void ShowSwitch(engine::Label* label, bool on) {
    if (!label) return;
    label->text = on ? "ON" : "OFF";
    label->color = on ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
}

}  // namespace

void ComfortMenu::OnStart() {
    // OnStart also runs on activation and after a language change, so a capture left pending is
    // dropped here, before ShowKeys draws from it.
    _capturing = -1;
    if (engine::Label* label = LanguageText.Get()) {
        // The names are each language's own, so the label is not translated; "SYSTEM" is.
        const std::string chosen = engine::Prefs::GetString("language");
        label->translate = false;
        // This text stays when the stored code matches no catalogue.
        label->text = engine::Translation::Translate("SYSTEM");
        for (const auto& language : engine::Translation::Languages())
            if (language.code == chosen) label->text = language.name;
    }
    for (int i = 0; i < kOptions; ++i)
        ShowSwitch(OptionTexts[i].Get(), ComfortOptions::On(static_cast<Comfort>(i)));
    ShowKeys();
}

void ComfortMenu::NextLanguage() {
    PlayMenuSound(ClipNames::BUTTON_SOUND);
    // The system's language (""), then each catalogue's in turn, then round again.
    std::vector<std::string> choices{""};
    for (const auto& language : engine::Translation::Languages()) choices.push_back(language.code);
    const std::string chosen = engine::Prefs::GetString("language");
    // A stored code that no catalogue has leaves this at 0, so the next press picks the first
    // catalogue. With two catalogues there are three choices: from index 2, (2 + 1) % 3 gives 0,
    // the system's language again.
    size_t at = 0;
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i] == chosen) at = i;
    const std::string& next = choices[(at + 1) % choices.size()];
    engine::Prefs::SetString("language", next);
    engine::Translation::SetLanguage(next);
    OnStart();
}

void ComfortMenu::Toggle(Comfort option) {
    PlayMenuSound(ClipNames::BUTTON_SOUND);
    const bool on = !ComfortOptions::On(option);
    ComfortOptions::Set(option, on);
    ShowSwitch(OptionTexts[static_cast<int>(option)].Get(), on);
}

void ComfortMenu::Capture(int side) {
    PlayMenuSound(ClipNames::BUTTON_SOUND);
    // Pressing the other side's button during a capture just moves the wait. ShowKeys redraws both
    // sides, so the first one gets its key name back.
    _capturing = side;
    ShowKeys();
}

void ComfortMenu::ShowKeys() {
    for (int side = 0; side < 2; ++side) {
        engine::Label* label = KeyTexts[side].Get();
        if (!label) continue;
        label->text = side == _capturing ? std::string("PRESS A KEY")
                                         : std::string(side ? "RIGHT: " : "LEFT: ") +
                                               engine::KeyName(ComfortOptions::SteerKey(side));
    }
}

void ComfortMenu::OnFrame() {
    if (_capturing < 0) return;
    // Keys are tried in enum order, so of two pressed in the same frame the lower one is taken.
    for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
        const auto key = static_cast<engine::Key>(k);
        if (!engine::Input::GetKeyDown(key)) continue;
        // The key answers the question only: Escape must not also close the window.
        engine::Input::ConsumeKeyDown(key);
        if (ComfortOptions::CanSteerWith(key)) ComfortOptions::SetSteerKey(_capturing, key);
        _capturing = -1;  // Escape (or another key that cannot steer) keeps the old one
        ShowKeys();
        return;
    }
}

}  // namespace vornix
