#pragma once
// Physical inputs (a keyboard key, a controller button, an on-screen control) holding engine keys.
// Several may hold one key at once (A and the left arrow); the engine sees the key go down with
// the first and up with the last, so releasing one does not cut the other. Shared by the window
// backends; each names its sources with numbers of its own.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"

namespace engine {

class HeldKeys {
public:
    void Press(Engine& engine, uint64_t source, Key key) {
        for (const auto& entry : held_)
            if (entry.first == source) return;
        const bool first = Count(key) == 0;
        held_.emplace_back(source, key);
        if (first) engine.Input().Queue({InputEventType::KeyDown, key, {}});
    }

    void Release(Engine& engine, uint64_t source) {
        ReleaseIf(engine, [source](uint64_t s) { return s == source; });
    }

    template <class Pred>
    void ReleaseIf(Engine& engine, Pred pred) {
        for (size_t i = 0; i < held_.size();) {
            if (!pred(held_[i].first)) {
                ++i;
                continue;
            }
            const Key key = held_[i].second;
            held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
            if (Count(key) == 0) engine.Input().Queue({InputEventType::KeyUp, key, {}});
        }
    }

    // Focus lost or page hidden: nothing stays pressed behind the player's back.
    void ReleaseAll(Engine& engine) {
        ReleaseIf(engine, [](uint64_t) { return true; });
    }

private:
    int Count(Key key) const {
        int n = 0;
        for (const auto& entry : held_) n += entry.second == key;
        return n;
    }

    std::vector<std::pair<uint64_t, Key>> held_;
};

}  // namespace engine
