/*
 * Compares the car's lane and x with those of the last frame and starts a timed cue when both have
 * changed. Play restarts the clock and lays the streak and marks across the crossed gap, Advance
 * moves the clock on, and Apply sets every picture from the elapsed time. Slide, lean, streak and
 * marks share that one clock but each ends at its own limit. _slide holds the offset already added
 * to the car's children, which ties one Apply to the next.
 */
#include "world/LaneMoveCue.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "world/PlayerControls.h"
#include "world/World.h"

namespace vornix {
namespace {

constexpr const char* kLayers[] = {"PlayerColor", "PlayerDecal", "PlayerNoColor"};
constexpr float kStreakAlpha = 0.8f;
// The marks start at the rear wheels.
constexpr float kMarksBehind = -1.2f;

}  // namespace

void LaneMoveCue::OnStart() {
    _controls = Owner().GetComponent<PlayerControls>();
    if (const PlayerControls* controls = _controls.Get()) _lane = controls->CurrentLaneId;
    _x = GetTransform().Position().x;
    if (const World* world = engine::Find<World>()) _roadSpeed = world->ScrollSpeed;
}

void LaneMoveCue::OnFrame() {
    if (const PlayerControls* controls = _controls.Get()) {
        const float x = GetTransform().Position().x;
        // A change of lane that moved the car: the player's arrows or a puddle's push.
        if (controls->CurrentLaneId != _lane && std::fabs(x - _x) > 0.01f)
            Play(controls->CurrentLaneId - _lane, _x);
        // Recorded even when no cue starts, so a lane number that changes without moving the car
        // doesn't set off a late cue at the next shift.
        _lane = controls->CurrentLaneId;
        _x = x;
    }
    // The step that crosses the longest limit still runs Apply, whose clamped shares then bring
    // the slide to 0 and switch the streak and marks off.
    if (_time < std::max({kSlideTime, kLeanTime, kStreakTime, kMarksTime}))
        Advance(engine::Time::Delta());
}

// Expects the car to stand in its new lane already. If it jumps back from 2.3 to 0 while _slide is
// -1, the pictures are at 1.3, and _slideFrom becomes 2.3 - 1 - 0 = 1.3, so nothing jumps.
void LaneMoveCue::Play(int32_t lanes, float fromX) {
    _direction = lanes > 0 ? 1.0f : -1.0f;
    _time = 0;
    // A move during a move starts from where the pictures are.
    _slideFrom = fromX + _slide - GetTransform().Position().x;
    if (engine::Object* streak = Streak.Get()) {
        const engine::Vec3 at = GetTransform().Position();
        streak->transform.SetPosition({(fromX + at.x) / 2, at.y, at.z});
        const float width = std::fabs(at.x - fromX) / kStreakWidth;
        streak->transform.localScale = {width, 1};
        if (auto* renderer = streak->GetComponent<engine::SpriteRenderer>())
            renderer->flipX = _direction < 0;
        streak->SetActive(true);
    }
    if (engine::Object* marks = TyreMarks.Get()) {
        const engine::Vec3 at = GetTransform().Position();
        _marksY = at.y + kMarksBehind;
        marks->transform.SetPosition({(fromX + at.x) / 2, _marksY, at.z});
        marks->transform.localScale = {std::fabs(at.x - fromX) / kMarksShift, 1};
        if (auto* renderer = marks->GetComponent<engine::SpriteRenderer>())
            renderer->flipX = _direction < 0;
        marks->SetActive(true);
    }
    Apply();
}

void LaneMoveCue::Advance(float seconds) {
    _time += seconds;
    _marksY -= _roadSpeed * seconds;
    Apply();
}

void LaneMoveCue::Apply() {
    // Quick off the mark, gentle on arrival.
    const float rest = 1 - std::clamp(_time / kSlideTime, 0.0f, 1.0f);
    // Cubic, so halfway through the slide only an eighth of the offset is left.
    const float slide = _slideFrom * rest * rest * rest;
    // Only the difference from the last offset is added, which keeps each child's own x; setting x
    // outright would pile all of them on the car's centre.
    for (const auto& child : Owner().Children()) child->transform.localPosition.x += slide - _slide;
    _slide = slide;

    // A quick lean that eases back: strongest at once, gone after kLeanTime.
    const float left = 1 - std::clamp(_time / kLeanTime, 0.0f, 1.0f);
    // Negative for a move to the right. Halfway through kLeanTime a quarter of the angle is left,
    // 2.25 of 9 degrees.
    const float lean = -_direction * kLeanDegrees * left * left;
    for (const char* name : kLayers)
        if (engine::Object* layer = Owner().FindChild(name)) layer->transform.localRotation = lean;

    if (engine::Object* streak = Streak.Get()) {
        const float shown = 1 - std::clamp(_time / kStreakTime, 0.0f, 1.0f);
        if (auto* renderer = streak->GetComponent<engine::SpriteRenderer>())
            renderer->color.a = kStreakAlpha * shown;
        if (shown <= 0) streak->SetActive(false);
    }

    if (engine::Object* marks = TyreMarks.Get()) {
        const float shown = 1 - std::clamp(_time / kMarksTime, 0.0f, 1.0f);
        if (auto* renderer = marks->GetComponent<engine::SpriteRenderer>())
            renderer->color.a = shown;
        engine::Vec3 at = marks->transform.Position();
        at.y = _marksY;
        marks->transform.SetPosition(at);
        if (shown <= 0) marks->SetActive(false);
    }
}

void LaneMoveCue::RemapRefs(const engine::RefRemap& remap) {
    remap(Streak);
    remap(TyreMarks);
    remap(_controls);
}

}  // namespace vornix
