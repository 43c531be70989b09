/*
 * Works out the road's position each frame from its start and the time since load instead of
 * adding small steps, so rounding errors do not pile up.
 */
#include "editor/EditorScrollScript.h"

#include "engine/Engine.h"
#include "world/ScrollScript.h"

namespace vornix {

void EditorScrollScript::OnStart() {
    _startPosition = GetTransform().Position().XY();
}

void EditorScrollScript::OnFrame() {
    const double t = engine::Engine::Current()->Time().sinceLoad;
    const float offset = static_cast<float>(ScrollScript::Repeat(t * Speed, Height));
    const float y = isRewinding ? _startPosition.y + offset : _startPosition.y - offset;
    GetTransform().SetPosition({_startPosition.x, y, 0});
}

}  // namespace vornix
