#pragma once
// The editor's road: scrolls down at Speed, or up while the editor rewinds, wrapping every
// Height units. The phase follows the scene's scaled time, so the road stands still while the
// editor is paused.
#include "engine/Component.h"
#include "engine/Math.h"

namespace vornix {

class EditorScrollScript : public engine::Behaviour<EditorScrollScript> {
public:
    // World units per second of scaled time; the editor sets it when it starts.
    float Speed = 0;
    float Height = 10;
    bool isRewinding = false;

    void OnStart() override;
    void OnFrame() override;

private:
    engine::Vec2 _startPosition;
};

}  // namespace vornix
