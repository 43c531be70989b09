/*
 * Passes game code's time queries to the TimeState of the current engine, narrowing its doubles to
 * float. State dereferences that engine, so apart from FixedDelta, a constant, these calls need
 * one to be current.
 */
#include "engine/Time.h"

#include "engine/Engine.h"
#include "engine/Trace.h"

namespace engine {

namespace Time {
namespace {
TimeState& State() {
    return Engine::Current()->Time();
}
}  // namespace

float Delta() {
    return static_cast<float>(State().delta);
}
float UnscaledDelta() {
    return static_cast<float>(State().unscaledDelta);
}
float FixedDelta() {
    return static_cast<float>(TimeState::kFixedStep);
}
float Scale() {
    return State().scale;
}
void SetScale(float scale) {
    const float value = scale < 0 ? 0 : scale;
    // Setting the same scale again returns here, so the trace shows changes only.
    if (value == State().scale) return;
    State().scale = value;
    Trace::Write("timeScale", {{"value", value}});
}
float SinceStart() {
    return static_cast<float>(State().sinceStart);
}
float SinceLoad() {
    return static_cast<float>(State().sinceLoad);
}
int64_t FrameCount() {
    return State().frameCount;
}
DateTime LocalClock() {
    return State().localClock;
}
void SetLocalClock(DateTime moment) {
    State().localClock = moment;
    State().localClockSet = true;
}
}  // namespace Time

}  // namespace engine
