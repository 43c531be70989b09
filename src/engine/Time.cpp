#include "engine/Time.h"

#include <ctime>

#include "engine/Engine.h"
#include "engine/Trace.h"

namespace engine {

double WallClockLocal() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return static_cast<double>(now) + static_cast<double>(local.tm_gmtoff);
}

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
double LocalClock() {
    return State().localClock;
}
void SetLocalClock(double secondsSinceEpochLocal) {
    State().localClock = secondsSinceEpochLocal;
}
}  // namespace Time

}  // namespace engine
