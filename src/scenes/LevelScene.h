#pragma once
// The level scenes "Level1" .. "Level30", each built from content/levels/Level<N>.json. Content
// that cannot be used (a lane outside the road, a car template, catalogue id, track or sound
// that does not exist) is logged naming the file and the field, and the level is not started:
// the scene shows what is wrong and a way back to the menu instead.
#include <cstdint>

#include "core/GameModes.h"
#include "editor/LevelFile.h"
#include "world/LevelStars.h"

namespace engine {
class Engine;
}

namespace vornix {

// Camera half-height the art is drawn for (the lane width is the level model's).
constexpr float kCameraSize = 10.0f;
// The road picture repeats every this many world units.
constexpr float kRoadTileHeight = 20.0f;

// What a level file sends that its star targets are reckoned from.
LevelContent ContentOf(const LevelDefinition& level);

// True when the level was built; false when the error screen was built instead.
bool BuildLevelScene(engine::Engine& engine, int32_t number);

}  // namespace vornix
