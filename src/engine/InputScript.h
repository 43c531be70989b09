#pragma once
// Scripted input for headless runs and tests: one command a line, '#' starts a comment.
//   <frame> press|release|tap <KEY>     <frame> click <NAME>     <frame> pointer <X> <Y>
//   <frame> down|up                     <frame> quit
// Frames count from 0, the first frame the game runs. Commands of a frame are fed before that
// frame reads its input, in file order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

class Engine;

struct ScriptCommand {
    enum class Type { Press, Release, Tap, Click, Pointer, Down, Up, Quit };
    int64_t frame = 0;
    Type type = Type::Quit;
    Key key = Key::Count;
    std::string name;
    Vec2 position;
    int line = 0;
};

class InputScript {
public:
    // Parses the text; on a malformed line returns nothing and sets `error` to
    // "<source>:<line>: <what was expected>".
    static std::optional<InputScript> Parse(std::string_view text, std::string_view source,
                                            std::string* error);

    // Feeds the commands of `frame` into the engine's input. False (with `error`) when a click
    // names no active UI or collider object.
    bool Feed(Engine& engine, int64_t frame, std::string* error);
    bool Finished(int64_t frame) const;
    const std::vector<ScriptCommand>& Commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
    std::vector<std::pair<int64_t, Key>> releases_;  // taps release the next frame
    size_t next_ = 0;
    std::string source_;
};

}  // namespace engine
