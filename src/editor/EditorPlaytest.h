#pragma once
// The level the editor hands to the game's level scene for "Play from here": the level scene of
// that number plays it instead of its file, from the editor clock's time on, and the editor it
// returns to takes its level back. Process-wide, as the level is handed across a scene load.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "editor/LevelFile.h"

namespace vornix {

class EditorPlaytest {
public:
    struct Session {
        LevelDefinition Level;  // as the editor had it, every schedule
        float From = 0;         // the clock time the run starts at
        std::string LevelName;  // the editor's name for the level
        bool Unsaved = false;
        int32_t OpenedGame = 0;
    };

    // The level scene number a session plays in: the editor's level, or the first.
    static int32_t SceneNumber(const std::string& levelName);
    static void Begin(Session session);
    static bool Active() { return session_.has_value(); }
    // What level scene `number` plays while a session is on: rows due before the start are left
    // out, the others come that much sooner, and the level is that much shorter.
    static std::optional<LevelDefinition> LevelFor(int32_t number);
    // The session, once, for the editor it returns to; none is on afterwards.
    static std::optional<Session> TakeReturn();
    static void Reset() { session_.reset(); }

    // What the level solver found in a level scene.
    struct Verdict {
        bool Started = false;
        bool Beatable = false;
        float CrashTime = -1;        // level seconds of the last crash when not beatable
        float SlowestReaction = -1;  // seconds; -1 when not even the quickest wins
    };
    // Solves level scene `number` (playing a session's level while one is on). Installed by the
    // tools, which sit above the editor; empty in a build without them.
    static inline std::function<Verdict(int32_t)> Solve;

private:
    static inline std::optional<Session> session_;
    static inline int32_t scene_ = 0;
};

}  // namespace vornix
