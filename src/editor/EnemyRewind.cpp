#include "editor/EnemyRewind.h"

#include "editor/LevelEditor.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "traffic/EnemyCar.h"

namespace vornix {

void EnemyRewind::OnStart() {
    _levelEditor = engine::Find<LevelEditor>();
}

void EnemyRewind::OnFrame() {
    const LevelEditor* editor = _levelEditor.Get();
    vornix::EnemyCar* car = EnemyCar.Get();
    if (!editor || !car || editor->IsCarAddModalActive) return;
    // Follows the editor's rewinding state rather than the key itself, so the on-screen rewind
    // button stops the cars as the key does.
    car->IsScrolling = !editor->IsRewinding;
    if (editor->IsRewinding) {
        engine::Transform& t = Owner().transform;
        const engine::Vec3 p = t.Position();
        t.SetPosition({p.x, p.y + car->Speed * engine::Time::Delta(), 0});
    }
}

void EnemyRewind::OnPointerClick(const engine::PointerEvent&) {
    if (LevelEditor* editor = engine::Find<LevelEditor>()) editor->DeleteCar(EnemyRecord);
    engine::Destroy(&Owner());
}

void EnemyRewind::RemapRefs(const engine::RefRemap& remap) {
    remap(EnemyCar);
    remap(EnemyRecord.CarModel);
    remap(_levelEditor);
}

}  // namespace vornix
