#pragma once
// The main panel of the menu scene: the current game mode and its switch, PLAY (the highest open
// level of the mode), the level select and garage slides, the About and Settings overlays. On a
// phone the back key quits while this panel is in front.
//
// The panel's object carries an Animator with the four slide states; the other panel of a slide
// plays the state of the same name at the same moment.
#include "core/GameModes.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "menus/MenuType.h"

namespace engine {
class Label;
class Object;
}  // namespace engine

namespace vornix {

class MainMenu : public engine::Behaviour<MainMenu> {
public:
    static constexpr const char* kToLevelSelect = "MainToLevelSelectAnimation";
    static constexpr const char* kFromLevelSelect = "LevelSelectToMainAnimation";
    static constexpr const char* kToTuning = "MainToTuningAnimation";
    static constexpr const char* kFromTuning = "TuningToMainAnimation";

    engine::Handle<engine::Object> AboutMenu;
    engine::Handle<engine::Object> SettingsMenu;
    engine::Handle<engine::Label> ModeName;
    engine::Handle<engine::Object> ModeChangeObject;
    engine::Handle<engine::Label> ModeDescription;
    // "12/90": the stars collected in the mode shown, of all its levels' stars.
    engine::Handle<engine::Label> ModeStars;
    // The level select's line naming the mode its stars and bests are from.
    engine::Handle<engine::Label> LevelSelectMode;
    MenuType ActiveMenu = MenuType::Main;

    void ChangeGameMode();
    // The mode after `gameMode` in the cycle, or Normal when that one is still locked.
    static GameModeId GetNextGameModeId(GameModeId gameMode);
    void ContinueGame();
    void CarTuning();
    void LevelSelect();
    void AboutButton();
    void SettingsButton();

    // Before the level buttons judge themselves against the mode.
    int StartPriority() const override { return -5; }
    void OnStart() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    void FallBackToAnOpenMode();
    void ShowMode(GameModeId mode);
};

// Whether one of the three panels is still sliding. A slide asked for meanwhile is refused: two
// slides on different axes at once would leave panels half way.
bool SlideInMotion();
// Plays `state` from its beginning on the animators of `first` and then `second`.
void PlaySlide(engine::Component& first, engine::Component& second, const char* state);

}  // namespace vornix
