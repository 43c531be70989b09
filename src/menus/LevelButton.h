#pragma once
// One level of the level select screen. Its children "ButtonText", "Frame" and "InactiveOverlay"
// show the number, the row's frame colour and the lock. An open level (in the current game mode)
// loads its scene when pressed; a closed one shows the lock and cannot be pressed. The main menu
// asks every button to evaluate itself again after a mode switch.
#include <cstdint>

#include "engine/Component.h"

namespace vornix {

class LevelButton : public engine::Behaviour<LevelButton> {
public:
    int32_t Level = 1;

    void ReloadButton();
    // The best run and stars in the current game mode, under the number ("Best", "Star1".."3").
    void ShowRecord();
    void DeactivateButton();
    void LoadLevel();

    // Whether `Level` is open in the current game mode.
    bool IsOpen() const;

    void OnStart() override;

private:
    void AddLoadAction();

    bool _loadBound = false;  // LoadLevel is one of the button's click actions
};

}  // namespace vornix
