/*
 * Reads and writes the comfort options and steering keys through engine::Prefs on each call,
 * holding no copy here. PrefKey and SteerPref supply the stored names, so renaming one loses the
 * choice a player saved under it. CanSteerWith guards both directions: SetSteerKey refuses an
 * unsuitable key, and SteerKey passes over one that is already stored.
 */
#include "core/ComfortOptions.h"

#include "engine/Prefs.h"

namespace vornix {

const char* ComfortOptions::PrefKey(Comfort option) {
    switch (option) {
        case Comfort::CalmScreen:
            return "comfort.calmScreen";
        case Comfort::ClearShapes:
            return "comfort.clearShapes";
        case Comfort::BigHudText:
            return "comfort.bigHudText";
        case Comfort::LeftHanded:
            return "comfort.leftHanded";
    }
    return "comfort.unknown";
}

bool ComfortOptions::On(Comfort option) {
    // The default of 0 keeps an option off until it is set.
    return engine::Prefs::GetInt(PrefKey(option), 0) != 0;
}

bool ComfortOptions::Set(Comfort option, bool on) {
    return engine::Prefs::SetInt(PrefKey(option), on ? 1 : 0);
}

namespace {
const char* SteerPref(bool right) {
    return right ? "keys.steerRight" : "keys.steerLeft";
}
}  // namespace

engine::Key ComfortOptions::SteerKey(bool right) {
    const engine::Key fallback = right ? engine::Key::D : engine::Key::A;
    // An unknown name or an unsuitable key falls back to D for right or A for left.
    const auto key = engine::KeyFromName(engine::Prefs::GetString(SteerPref(right)));
    return key && CanSteerWith(*key) ? *key : fallback;
}

bool ComfortOptions::SetSteerKey(bool right, engine::Key key) {
    if (!CanSteerWith(key)) return false;
    return engine::Prefs::SetString(SteerPref(right), engine::KeyName(key));
}

bool ComfortOptions::CanSteerWith(engine::Key key) {
    using engine::Key;
    switch (key) {
        case Key::Left:
        case Key::Right:
        case Key::Escape:
        case Key::F11:
        case Key::Count:
            return false;
        default:
            return true;
    }
}

}  // namespace vornix
