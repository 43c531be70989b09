#pragma once
// The level world of the editor scene: the same fields as a level's world, but its start step
// only collects the lanes (no splash, no music). Its creation step still stops time, so the
// editor opens paused.
#include "world/World.h"

namespace vornix {

class EditorWorld : public World {
public:
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<EditorWorld>(*this);
    }
    void OnStart() override { InitializeLanes(); }
};

}  // namespace vornix
