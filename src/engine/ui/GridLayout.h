#pragma once
// Lays its active children out in rows of `columns` cells from the top left, every frame.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class GridLayout : public Behaviour<GridLayout> {
public:
    Vec2 cellSize{200, 200};
    Vec2 spacing{20, 20};
    int columns = 3;
    float paddingLeft = 0;
    float paddingTop = 0;
    bool centreRows = true;  // centre the block of columns horizontally

    void Layout();
    void OnStart() override { Layout(); }

protected:
    void OnAnimationStep() override { Layout(); }
};

}  // namespace engine
