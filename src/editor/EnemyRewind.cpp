#include "editor/EnemyRewind.h"

#include "editor/LevelEditor.h"
#include "engine/Engine.h"
#include "traffic/EnemyCar.h"

namespace vornix {

void EnemyRewind::OnStart() {
    _levelEditor = engine::Find<LevelEditor>();
}

void EnemyRewind::OnPointerClick(const engine::PointerEvent&) {
    LevelEditor* editor = _levelEditor.Get();
    if (!editor) editor = engine::Find<LevelEditor>();
    // A click behind an open window belongs to the window.
    if (editor && editor->IsAsking()) return;
    // A click selects; deleting is the Delete key's or button's, and undo brings it back.
    if (editor) editor->SelectCarRow(EnemyRecord);
}

void EnemyRewind::RemapRefs(const engine::RefRemap& remap) {
    remap(EnemyCar);
    remap(EnemyRecord.CarModel);
    remap(_levelEditor);
}

}  // namespace vornix
