// The process-wide services every scene carries, and the screen shown instead of a scene whose
// content cannot be used.
#include <string>

#include "ads/AdManager.h"
#include "audio/AudioManager.h"
#include "audio/AudioManagerSetup.h"
#include "audio/MusicSequencer.h"
#include "audio/SoundSynth.h"
#include "core/SceneNames.h"
#include "engine/ContentCheck.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "scenes/LevelParts.h"
#include "scenes/UiKit.h"

namespace vornix {

void BuildServices(engine::Engine& e, engine::ContentCheck& check) {
    // The tracks' scores are read and checked here. The first frame shows before the sounds and
    // the tracks' clips are made (but the one that plays), a sound or track a frame after it.
    // Headless nobody hears the sounds: silence of the same lengths.
    const ClipSource sounds = [&e](std::string_view name) {
        return MakeSound(name, e.Audio().Heard());
    };
    BuildAudioManager(e, check, LateClips{sounds, IsSoundName}, MusicTrackClips(check));
    auto* ads = e.CreateObject("AdsManager")->AddComponent<AdsManager>();
    ads->LoadSettings(check);
}

void BuildContentErrorScreen(engine::Engine& e, const std::string& title,
                             const engine::ContentCheck& check) {
    engine::Object* canvas = ui::MakeCanvas(e, "engine::ContentError", 0);
    ui::MakeFill(*canvas, "Background", {0.07f, 0.08f, 0.13f, 1});
    engine::Object* panel = ui::MakePanel(*canvas, "Panel", ui::kCentre, {0, 60}, {980, 1500});
    ui::MakeLabel(*panel, "Title", title, 84, ui::kTop, {0, -110}, {900, 120}, ui::palette::kError);
    std::string text;
    const auto& errors = check.Errors();
    constexpr size_t kShown = 12;
    for (size_t i = 0; i < errors.size() && i < kShown; ++i) text += errors[i].Text() + "\n";
    if (errors.size() > kShown)
        text += "... and " + std::to_string(errors.size() - kShown) + " more (see the log)\n";
    engine::Object* list = ui::MakeLabel(*panel, "Errors", text, 34, ui::kTop, {0, -720},
                                         {880, 1100}, ui::palette::kText, engine::FontFace::Text);
    list->GetComponent<engine::Label>()->alignment = engine::TextAlign::UpperLeft;
    list->GetComponent<engine::Label>()->shadow = false;
    ui::MakeButton(*canvas, "BackToMenuButton", "MENU", ui::ButtonColor::Blue, ui::kBottom,
                   {0, 170}, {520, 170}, 76)
        ->AddListener([] { engine::LoadScene(kMainMenuScene); });
}

}  // namespace vornix
