#pragma once
// Keyboard and pointer state for the current frame.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class Key {
    Left,
    Right,
    Up,
    Down,
    Space,
    Return,
    Escape,
    G,
    Q,
    W,
    Num1,
    Num2,
    Num3,
    Num4,
    Delete,
    Ctrl,
    Shift,
    F11,
    // The other letters, for keys the player chooses.
    A,
    B,
    C,
    D,
    E,
    F,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    R,
    S,
    T,
    U,
    V,
    X,
    Y,
    Z,
    Count
};

std::optional<Key> KeyFromName(std::string_view name);
const char* KeyName(Key key);

enum class InputEventType { KeyDown, KeyUp, PointerMove, PointerDown, PointerUp };

struct InputEvent {
    InputEventType type;
    Key key = Key::Count;
    Vec2 position;  // reference-canvas units, origin bottom left (pointer events)
};

class InputState {
public:
    void Queue(const InputEvent& event) { queued_.push_back(event); }
    // Applies the queued events; pointer events are handed on for UI dispatch.
    void BeginFrame(std::vector<InputEvent>& pointerEvents);
    void Clear();

    bool Held(Key k) const { return held_[Index(k)]; }
    bool Down(Key k) const { return down_[Index(k)]; }
    bool Up(Key k) const { return up_[Index(k)]; }
    // A key press one component has answered: nothing after it this frame (the UI's keyboard
    // navigation among them) sees it go down.
    void Consume(Key k) { down_[Index(k)] = false; }
    Vec2 PointerPosition() const { return pointer_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerDown() const { return pointerDown_; }
    bool PointerUp() const { return pointerUp_; }

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);

    std::vector<InputEvent> queued_;
    std::array<bool, kKeys> held_{}, down_{}, up_{};
    Vec2 pointer_;
    bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
};

// Facade over the running engine's input, for game code.
namespace Input {
bool GetKey(Key k);
bool GetKeyDown(Key k);
bool GetKeyUp(Key k);
void ConsumeKeyDown(Key k);
Vec2 PointerPosition();
bool PointerHeld();
bool PointerDown();
bool PointerUp();
}  // namespace Input

}  // namespace engine
