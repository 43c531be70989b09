#pragma once
// On every car the editor puts on the road: a click or tap on the car selects its row.
// The car does not drive itself; the editor's spawner places it from the clock, which is how it
// runs back up while the editor rewinds.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "traffic/SpawnEnemyRecord.h"

namespace vornix {

class EnemyCar;
class LevelEditor;

class EnemyRewind : public engine::Behaviour<EnemyRewind> {
public:
    engine::Handle<vornix::EnemyCar> EnemyCar;
    // The row the car was spawned from.
    SpawnEnemyRecord EnemyRecord;

    void OnStart() override;
    bool HandlesPointer() const override { return true; }
    void OnPointerClick(const engine::PointerEvent&) override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    engine::Handle<LevelEditor> _levelEditor;
};

}  // namespace vornix
