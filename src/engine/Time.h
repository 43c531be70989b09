#pragma once
// The time model: one global time scale; scaled frame and fixed deltas; scaled time since start
// and since the last scene load; unscaled delta and a local wall clock.
#include <cstdint>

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
    // Local wall clock in seconds since the epoch, advanced by unscaled frame time.
    double localClock = 0;
};

// The device's wall clock now, as local seconds since the epoch.
double WallClockLocal();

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
// Seconds since the epoch in the device's local time zone (local midnight is a multiple of
// 86400 away from 0), advancing with unscaled time.
double LocalClock();
// Tests and the development build move the clock.
void SetLocalClock(double secondsSinceEpochLocal);
}  // namespace Time

}  // namespace engine
