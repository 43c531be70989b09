#pragma once
// The level's parameters and lanes, and how a level scene starts: fresh behind the splash screen,
// replayed after a crash, or replayed from the restart button.
#include <cstdint>
#include <vector>

#include "core/MusicNames.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "world/LevelStars.h"
#include "world/RunScore.h"

namespace engine {
class Object;
}

namespace vornix {

class World : public engine::Behaviour<World> {
public:
    int32_t LevelNumber = 1;
    float ScrollSpeed = 4;
    float LevelTime = 90;
    MusicNames Music = MusicNames::Level1;
    float MusicStartPosition = 0;
    int32_t MoneyReward = 100;
    bool Darkness = false;
    bool GodMode = false;
    bool IsLevelEditor = false;
    int32_t MoneyCollected = 0;
    // What the level sends, for its star targets (set by the scene from the level file).
    LevelContent Content;
    // The score of this run.
    RunScore Score;
    // A lane id is an index into this list.
    std::vector<engine::Handle<engine::Object>> Lanes;

    // Rebuilds Lanes from the children of the active object "Lanes" that are themselves active.
    void InitializeLanes();
    // The splash screen's start button.
    void StartButton();
    LevelStars Stars() const { return LevelStars::For(Content); }

    // Every other level component reads the lanes in its start step.
    int StartPriority() const override { return -100; }
    void OnCreate() override;
    void OnStart() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};

// The running speed of the current game mode, the time scale whenever the game is not paused.
float ModeTimeScale();
// Half the visible height of the scene's camera: the view runs from -size to +size vertically.
float CameraSize();

}  // namespace vornix
