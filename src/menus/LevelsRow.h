#pragma once
// A row of the level select screen; its level buttons are its direct children and take its frame
// colour (alpha not used).
#include "engine/Color.h"
#include "engine/Component.h"

namespace vornix {

class LevelsRow : public engine::Behaviour<LevelsRow> {
public:
    engine::Color FrameColor = engine::Color::White();
};

}  // namespace vornix
