#pragma once
// Which pointer events reach the game: a press counts only inside the picture (not on the
// letterbox bars); once pressed, the pointer is followed outside it until it is released.
// Shared by the window backends.
#include "engine/Input.h"

namespace engine {

class PointerGate {
public:
    bool Pass(InputEventType type, bool inside) {
        switch (type) {
            case InputEventType::PointerDown:
                if (!inside) return false;
                pressed_ = true;
                return true;
            case InputEventType::PointerUp:
                if (!pressed_) return false;
                pressed_ = false;
                return true;
            default:
                return inside || pressed_;
        }
    }
    bool Pressed() const { return pressed_; }

private:
    bool pressed_ = false;
};

}  // namespace engine
