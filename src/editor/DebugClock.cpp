/*
 * Writes the time since start into the label on its own object every frame of a development build;
 * in other builds the handle stays empty and the frame step returns at once.
 */
#include "editor/DebugClock.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"

namespace vornix {

std::string DebugClock::LeadingZero(int n) {
    std::string text = std::to_string(n);
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return text;
}

std::string DebugClock::Format(float t) {
    const int minutes = static_cast<int>(t / 60);
    const int seconds = static_cast<int>(std::fmod(t, 60.0f));
    // The fraction is cut, not rounded, so it cannot reach 100: 75.5 seconds gives 01:15:50.
    const int centis = static_cast<int>((t - std::trunc(t)) * 100);
    return LeadingZero(minutes) + ":" + LeadingZero(seconds) + ":" + LeadingZero(centis);
}

void DebugClock::OnCreate() {
    if (engine::Platform::IsDevelopmentBuild()) _textClock = Owner().GetComponent<engine::Label>();
}

void DebugClock::OnFrame() {
    if (!engine::Platform::IsDevelopmentBuild()) return;
    if (engine::Label* label = _textClock.Get()) label->text = Format(engine::Time::SinceStart());
}

void DebugClock::RemapRefs(const engine::RefRemap& remap) {
    remap(_textClock);
}

}  // namespace vornix
