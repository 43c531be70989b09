#pragma once
// Shows a lane change, which itself is instant: the car's pictures slide over from the lane it
// left in kSlideTime, eased, and lean into the move and straighten again, motion lines flash
// across the lane it crossed and the tyres leave marks that go down the road with it. Only
// pictures move; the car object, its collider and its lane stay as the controls left them, so
// that what can be hit is always where the car is going. Runs on scaled time, so it holds still
// when the game is paused.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace vornix {

class PlayerControls;

class LaneMoveCue : public engine::Behaviour<LaneMoveCue> {
public:
    static constexpr float kSlideTime = 0.15f;
    static constexpr float kLeanDegrees = 9;
    static constexpr float kLeanTime = 0.22f;
    static constexpr float kStreakTime = 0.2f;
    static constexpr float kStreakWidth = 2.4f;  // the picture's width, one lane
    static constexpr float kMarksTime = 1.0f;
    static constexpr float kMarksShift = 2.3f;  // how far the marks' picture moves the car

    // The motion lines: a sprite object outside the car, one lane long.
    engine::Handle<engine::Object> Streak;
    // The tyre marks: a sprite object on the road, outside the car.
    engine::Handle<engine::Object> TyreMarks;

    // Starts the cue for a move by `lanes` (negative to the left) from world x `fromX`.
    void Play(int32_t lanes, float fromX);
    // Moves the cue on by `seconds`.
    void Advance(float seconds);

    void OnStart() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    void Apply();

    engine::Handle<PlayerControls> _controls;
    int32_t _lane = 0;
    float _x = 0;
    float _time = kLeanTime;
    float _direction = 0;
    float _roadSpeed = 0;
    float _marksY = 0;
    // Where the pictures start from, relative to the car, and how far off they are now.
    float _slideFrom = 0;
    float _slide = 0;
};

}  // namespace vornix
