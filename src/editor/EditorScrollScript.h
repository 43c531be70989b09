#pragma once
// The editor's road: its phase is the editor clock times Speed, wrapping every Height units, so
// the road stands where playing to that clock time puts it, whichever way the clock ran.
#include "engine/Component.h"
#include "engine/Math.h"

namespace vornix {

class EditorScrollScript : public engine::Behaviour<EditorScrollScript> {
public:
    // World units per second of the editor clock; the editor sets it when it starts.
    float Speed = 0;
    float Height = 10;
    // The editor clock runs backwards (the road then moves up, as the clock shows).
    bool isRewinding = false;

    // Puts the road where it is at `clock` seconds.
    void ShowAt(float clock);

    void OnStart() override;

private:
    engine::Vec2 _startPosition;
};

}  // namespace vornix
