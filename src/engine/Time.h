#pragma once
// The time model: one global time scale; scaled frame and fixed deltas; scaled time since start
// and since the last scene load; unscaled delta and a local wall clock.
#include <cstdint>

#include "engine/DateTime.h"

namespace engine {

struct TimeState {
    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxFrame = 1.0 / 3.0;

    float scale = 1;
    double delta = 0;          // scaled frame delta (the fixed step inside a fixed step)
    double frameDelta = 0;     // scaled frame delta, also during fixed steps
    double unscaledDelta = 0;  // real frame time, uncapped
    double sinceStart = 0;     // sum of scaled frame deltas
    double sinceLoad = 0;
    double fixedAccumulator = 0;
    bool inFixedStep = false;
    int64_t frameCount = 0;
    // The local clock: the device's clock at engine start and on every resume, advanced by
    // unscaled frame time in between. Once set (tests, --clock) it is no longer read from the
    // device and only advances.
    DateTime localClock;
    bool localClockSet = false;
};

// Facade over the running engine's time, for game code.
namespace Time {
float Delta();
float UnscaledDelta();
float FixedDelta();
float Scale();
void SetScale(float scale);
float SinceStart();
float SinceLoad();
int64_t FrameCount();
// The local clock now (see TimeState::localClock).
DateTime LocalClock();
// Sets the local clock; from then on it advances from there, also across resumes.
void SetLocalClock(DateTime moment);
}  // namespace Time

}  // namespace engine
