/*
 * Turns a text script into input events and plays them into the engine frame by frame. Parse
 * checks each line and sorts the commands by frame; Feed walks them with a cursor that only moves
 * forward, so a script plays once and frames must be fed in rising order. Events join the
 * InputState queue and take effect at its next BeginFrame. A click is resolved to a position only
 * when it is fed, against the objects active then.
 */
#include "engine/InputScript.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Splits at blanks, and a carriage return counts as one so that files with Windows line ends
// parse: "5  tap Q" with a trailing return gives 5, tap and Q. The views point into the caller's
// text and must not outlive it.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word has to be a number: 12x fails, and so does an integer too large for its type.
// strtod needs a terminated string, hence the copy, since a view need not end in a null.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars for floats is fine on this toolchain; strtod keeps emscripten happy too.
        std::string copy(s);
        char* end = nullptr;
        out = static_cast<T>(std::strtod(copy.c_str(), &end));
        return end && *end == '\0' && !copy.empty();
    } else {
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && ptr == s.data() + s.size();
    }
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view source,
                                              std::string* error) {
    InputScript script;
    script.source_ = std::string(source);
    int lineNo = 0;
    auto fail = [&](const std::string& what) -> std::optional<InputScript> {
        if (error) *error = std::string(source) + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        auto w = Words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        ScriptCommand cmd;
        cmd.line = lineNo;
        if (!ParseNumber(w[0], cmd.frame) || cmd.frame < 0)
            return fail("expected a frame number (0 or more) first, got \"" + std::string(w[0]) +
                        "\"");
        if (w.size() < 2) return fail("expected a command after the frame number");
        const std::string_view verb = w[1];
        // Yields an empty string when exactly n words follow the verb, so callers test the first
        // character to see whether there is an error.
        auto wantArgs = [&](size_t n, const char* usage) { return w.size() == n + 2 ? "" : usage; };
        if (verb == "press" || verb == "release" || verb == "tap") {
            if (const char* u = wantArgs(1, "expected: <frame> press|release|tap <KEY>"); *u)
                return fail(u);
            auto key = KeyFromName(w[2]);
            // F11 has a name in the key table, but scripts may not send it, so it is refused like
            // an unknown key.
            if (!key || *key == Key::F11)
                return fail("unknown key \"" + std::string(w[2]) +
                            "\" (keys: Left Right Up Down Space Return Escape G Q W 1 2 3 4 Z C V "
                            "Delete Ctrl Shift)");
            cmd.key = *key;
            cmd.type = verb == "press"     ? ScriptCommand::Type::Press
                       : verb == "release" ? ScriptCommand::Type::Release
                                           : ScriptCommand::Type::Tap;
        } else if (verb == "click") {
            if (const char* u = wantArgs(1, "expected: <frame> click <NAME>"); *u) return fail(u);
            cmd.type = ScriptCommand::Type::Click;
            cmd.name = std::string(w[2]);
        } else if (verb == "pointer") {
            if (const char* u = wantArgs(2, "expected: <frame> pointer <X> <Y>"); *u)
                return fail(u);
            if (!ParseNumber(w[2], cmd.position.x) || !ParseNumber(w[3], cmd.position.y))
                return fail("expected two numbers for the pointer position");
            cmd.type = ScriptCommand::Type::Pointer;
        } else if (verb == "down" || verb == "up" || verb == "quit") {
            if (const char* u = wantArgs(0, "expected nothing after down, up or quit"); *u)
                return fail(u);
            cmd.type = verb == "down" ? ScriptCommand::Type::Down
                       : verb == "up" ? ScriptCommand::Type::Up
                                      : ScriptCommand::Type::Quit;
        } else {
            return fail("unknown command \"" + std::string(verb) +
                        "\" (press, release, tap, click, pointer, down, up, quit)");
        }
        script.commands_.push_back(std::move(cmd));
        if (end == text.size()) break;
    }
    // Stable, so commands of one frame keep their file order. Lines may be written in any frame
    // order, and both Feed and Finished rely on the list rising by frame.
    std::stable_sort(script.commands_.begin(), script.commands_.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return script;
}

namespace {

// The first active object named `name` below `root` (depth first), or null.
Object* FindActiveBelow(const Object& root, std::string_view name) {
    for (const auto& child : root.Children()) {
        // An inactive or destroyed child hides everything below it from the search.
        if (!child->ActiveInHierarchy() || child->IsDestroyed()) continue;
        if (child->name == name) return child.get();
        if (Object* found = FindActiveBelow(*child, name)) return found;
    }
    return nullptr;
}

// "NAME" is the first active object so named; "OUTER/NAME" the first one below the active object
// named OUTER (for names that several screens use).
Object* FindClickTarget(Engine& engine, std::string_view name) {
    // Only the first slash splits: A/B/C looks for an object named B/C below A.
    const size_t slash = name.find('/');
    if (slash == std::string_view::npos) return engine.FindByName(name);
    Object* outer = engine.FindByName(name.substr(0, slash));
    return outer ? FindActiveBelow(*outer, name.substr(slash + 1)) : nullptr;
}

}  // namespace

bool InputScript::Feed(Engine& engine, int64_t frame, std::string* error) {
    InputState& input = engine.Input();
    // Releases go out before this frame's commands. With taps of one key on frames 5 and 6, frame
    // 6 queues the up and then the down, so the second tap is a fresh press; in the other order
    // the key would still count as held and the press would be lost.
    for (auto it = releases_.begin(); it != releases_.end();) {
        if (it->first <= frame) {
            input.Queue({InputEventType::KeyUp, it->second, {}});
            it = releases_.erase(it);
        } else {
            ++it;
        }
    }
    // Tracks where the pointer will be once the queue is applied, since InputState still reports
    // the old position. A down after a pointer command in the same frame thus lands at the new
    // place.
    Vec2 pointer = input.PointerPosition();
    while (next_ < commands_.size() && commands_[next_].frame <= frame) {
        const ScriptCommand& c = commands_[next_++];
        switch (c.type) {
            case ScriptCommand::Type::Press:
                input.Queue({InputEventType::KeyDown, c.key, {}});
                break;
            case ScriptCommand::Type::Release:
                input.Queue({InputEventType::KeyUp, c.key, {}});
                break;
            case ScriptCommand::Type::Tap:
                input.Queue({InputEventType::KeyDown, c.key, {}});
                // Counted from the frame being fed, not from the command's own, so a tap that is
                // fed late is still held for a frame.
                releases_.push_back({frame + 1, c.key});
                break;
            case ScriptCommand::Type::Click: {
                Object* target = FindClickTarget(engine, c.name);
                Vec2 centre;
                // The cursor has already moved past this click, and events queued earlier in the
                // call stay queued when it fails.
                if (!target || !UISystem::CanvasCentre(engine, *target, centre)) {
                    if (error)
                        *error = source_ + ":" + std::to_string(c.line) +
                                 ": no active UI or collider object named \"" + c.name +
                                 "\" at frame " + std::to_string(frame);
                    return false;
                }
                input.Queue({InputEventType::PointerMove, Key::Count, centre});
                input.Queue({InputEventType::PointerDown, Key::Count, centre});
                input.Queue({InputEventType::PointerUp, Key::Count, centre});
                pointer = centre;
                break;
            }
            case ScriptCommand::Type::Pointer:
                pointer = c.position;
                input.Queue({InputEventType::PointerMove, Key::Count, pointer});
                break;
            case ScriptCommand::Type::Down:
                input.Queue({InputEventType::PointerDown, Key::Count, pointer});
                break;
            case ScriptCommand::Type::Up:
                input.Queue({InputEventType::PointerUp, Key::Count, pointer});
                break;
            case ScriptCommand::Type::Quit:
                engine.RequestQuit();
                break;
        }
    }
    return true;
}

// A script ending in a tap on frame 5 is unfinished on 5, and finished on 6 once Feed has queued
// the release. An empty script is finished at once.
bool InputScript::Finished(int64_t frame) const {
    return next_ >= commands_.size() && releases_.empty() &&
           (commands_.empty() || commands_.back().frame < frame);
}

}  // namespace engine
