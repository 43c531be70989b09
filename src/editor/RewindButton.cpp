/*
 * Forwards pointer events to the level editor, looked up afresh each time and skipped when none is
 * found; leaving the button stops the rewind even if it was never pressed.
 */
#include "editor/RewindButton.h"

#include "editor/LevelEditor.h"
#include "engine/Engine.h"

namespace vornix {

void RewindButton::OnPointerDown(const engine::PointerEvent&) {
    if (LevelEditor* editor = engine::Find<LevelEditor>()) editor->StartRewinding();
}

void RewindButton::OnPointerUp(const engine::PointerEvent&) {
    if (LevelEditor* editor = engine::Find<LevelEditor>()) editor->StopRewinding();
}

void RewindButton::OnPointerExit(const engine::PointerEvent&) {
    // Sliding off the button lets go of it.
    if (LevelEditor* editor = engine::Find<LevelEditor>()) editor->StopRewinding();
}

}  // namespace vornix
