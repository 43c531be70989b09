#pragma once
// The on-screen rewind control: the editor runs backwards while the button is held, as while the
// down-arrow key is held.
#include "engine/Component.h"

namespace vornix {

class RewindButton : public engine::Behaviour<RewindButton> {
public:
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const engine::PointerEvent&) override;
    void OnPointerUp(const engine::PointerEvent&) override;
    void OnPointerExit(const engine::PointerEvent&) override;
};

}  // namespace vornix
