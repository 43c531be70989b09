/*
 * Turns queued key and pointer events into per-frame state, and maps keys to their names and back.
 * Events wait until BeginFrame applies them all together, so what game code reads stays steady
 * through a frame, apart from a consumed press or a Clear. The functions in the Input namespace go
 * through the current engine, so one must exist when they are called.
 */
#include "engine/Input.h"

#include "engine/Engine.h"

namespace engine {
namespace {
// Entries stand in the order of the Key enum, because an index is cast straight to a Key. The
// assertion below catches a wrong count, but not two entries swapped.
constexpr const char* kKeyNames[] = {
    "Left", "Right", "Up", "Down",   "Space", "Return", "Escape", "G", "Q", "W", "1",
    "2",    "3",     "4",  "Delete", "Ctrl",  "Shift",  "F11",    "A", "B", "C", "D",
    "E",    "F",     "H",  "I",      "J",     "K",      "L",      "M", "N", "O", "P",
    "R",    "S",     "T",  "U",      "V",     "X",      "Y",      "Z"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kKeyNames); ++i)
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    return std::nullopt;
}

const char* KeyName(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : "?";
}

void InputState::BeginFrame(std::vector<InputEvent>& pointerEvents) {
    down_.fill(false);
    up_.fill(false);
    pointerDown_ = pointerUp_ = false;
    for (const InputEvent& e : queued_) {
        switch (e.type) {
            case InputEventType::KeyDown:
                // A key already held makes no new edge, so repeated KeyDown events count once. A
                // press and release within one frame sets both edges and leaves the key not held.
                if (!held_[Index(e.key)]) down_[Index(e.key)] = true;
                held_[Index(e.key)] = true;
                break;
            case InputEventType::KeyUp:
                if (held_[Index(e.key)]) up_[Index(e.key)] = true;
                held_[Index(e.key)] = false;
                break;
            case InputEventType::PointerMove:
                pointer_ = e.position;
                pointerEvents.push_back(e);
                break;
            case InputEventType::PointerDown:
                pointer_ = e.position;
                pointerHeld_ = pointerDown_ = true;
                pointerEvents.push_back(e);
                break;
            case InputEventType::PointerUp:
                pointer_ = e.position;
                pointerHeld_ = false;
                pointerUp_ = true;
                pointerEvents.push_back(e);
                break;
        }
    }
    queued_.clear();
}

// Held keys are let go without an up edge, and the pointer keeps its last position.
void InputState::Clear() {
    queued_.clear();
    held_.fill(false);
    down_.fill(false);
    up_.fill(false);
    pointerHeld_ = pointerDown_ = pointerUp_ = false;
}

namespace Input {
namespace {
const InputState& State() {
    return Engine::Current()->Input();
}
}  // namespace
bool GetKey(Key k) {
    return State().Held(k);
}
bool GetKeyDown(Key k) {
    return State().Down(k);
}
bool GetKeyUp(Key k) {
    return State().Up(k);
}
void ConsumeKeyDown(Key k) {
    Engine::Current()->Input().Consume(k);
}
Vec2 PointerPosition() {
    return State().PointerPosition();
}
bool PointerHeld() {
    return State().PointerHeld();
}
bool PointerDown() {
    return State().PointerDown();
}
bool PointerUp() {
    return State().PointerUp();
}
}  // namespace Input

}  // namespace engine
