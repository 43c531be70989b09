/*
 * Places the editor's road from the clock alone, with no running total, so jumps and rewinds need
 * no special handling.
 */
#include "editor/EditorScrollScript.h"

#include "engine/Engine.h"
#include "world/ScrollScript.h"

namespace vornix {

void EditorScrollScript::OnStart() {
    _startPosition = GetTransform().Position().XY();
}

void EditorScrollScript::ShowAt(float clock) {
    // With Speed 4 and Height 10, clock 3 gives 12, which wraps to 2 units down.
    const double travelled = static_cast<double>(clock) * static_cast<double>(Speed);
    const float offset = static_cast<float>(ScrollScript::Repeat(travelled, Height));
    GetTransform().SetPosition({_startPosition.x, _startPosition.y - offset, 0});
}

}  // namespace vornix
