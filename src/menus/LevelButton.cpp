/*
 * Draws one level's number, record and lock, and binds the press that loads its scene. OnStart and
 * ReloadButton both judge the level through IsOpen against the current game mode, then either lock
 * the button or call AddLoadAction. The mode in the settings therefore has to be final before
 * either of them runs. `_loadBound` carries over between reloads so that the press is bound once.
 */
#include "menus/LevelButton.h"

#include <string>

#include "core/BestRuns.h"
#include "core/SaveSystem.h"
#include "core/SceneNames.h"
#include "core/SettingsSystem.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "menus/LevelsRow.h"

namespace vornix {

// The profile keeps one number per mode, the highest open level: with 3 stored, levels 1 to 3 are
// open and 4 is closed. A mode without an entry has no open level.
bool LevelButton::IsOpen() const {
    const UnlockedLevel* entry =
        SaveSystem::Instance().LevelOf(SettingsSystem::Instance().GameMode);
    return entry && Level <= entry->Level;
}

void LevelButton::OnStart() {
    engine::Object& o = Owner();
    if (engine::Object* text = o.FindChild("ButtonText"))
        if (auto* label = text->GetComponent<engine::Label>()) label->text = std::to_string(Level);
    const LevelsRow* row = o.Parent() ? o.Parent()->GetComponent<LevelsRow>() : nullptr;
    engine::Object* frame = o.FindChild("Frame");
    if (row && frame)
        if (auto* image = frame->GetComponent<engine::UIImage>())
            image->color = {row->FrameColor.r, row->FrameColor.g, row->FrameColor.b, 1};
    // Drawn before the lock is decided, so a closed level shows its best and stars too.
    ShowRecord();
    if (!IsOpen()) {
        DeactivateButton();
        return;
    }
    AddLoadAction();
}

void LevelButton::ShowRecord() {
    const BestRuns::Entry entry =
        BestRuns::Instance().Of(SettingsSystem::Instance().GameMode, Level);
    engine::Object& o = Owner();
    // A best of 0 counts as no run yet and leaves the text blank.
    if (engine::Object* best = o.FindChild("Best"))
        if (auto* label = best->GetComponent<engine::Label>())
            label->text = entry.Best > 0 ? std::to_string(entry.Best) : "";
    for (int i = 0; i < BestRuns::kStarsPerLevel; ++i) {
        engine::Object* star = o.FindChild("Star" + std::to_string(i + 1));
        auto* image = star ? star->GetComponent<engine::UIImage>() : nullptr;
        if (!image) continue;
        // Each star is one bit, lowest first: a value of 5, binary 101, lights Star1 and Star3 and
        // leaves Star2 empty.
        const bool earned = (entry.Stars & (1u << i)) != 0;
        image->sprite = engine::Assets::FindSprite(earned ? "ui_star" : "ui_star_empty");
    }
}

// Clears the lock first and then judges again, since the level may have been closed in the mode
// before and be open in this one.
void LevelButton::ReloadButton() {
    ShowRecord();
    if (engine::Object* overlay = Owner().FindChild("InactiveOverlay")) overlay->SetActive(false);
    if (auto* button = Owner().GetComponent<engine::Button>()) button->interactable = true;
    if (!IsOpen()) {
        DeactivateButton();
        return;
    }
    AddLoadAction();
}

void LevelButton::DeactivateButton() {
    if (engine::Object* overlay = Owner().FindChild("InactiveOverlay")) overlay->SetActive(true);
    if (auto* button = Owner().GetComponent<engine::Button>()) button->interactable = false;
}

void LevelButton::AddLoadAction() {
    // ReloadButton comes here after each mode switch, and a second listener would load the scene
    // twice for one press. The listener stays bound when a level closes again; `interactable` is
    // what blocks the press then.
    if (_loadBound) return;
    if (auto* button = Owner().GetComponent<engine::Button>()) {
        button->AddListener(this, &LevelButton::LoadLevel);
        _loadBound = true;
    }
}

void LevelButton::LoadLevel() {
    engine::LoadScene(LevelSceneName(Level));
}

}  // namespace vornix
