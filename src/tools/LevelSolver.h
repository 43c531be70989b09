#pragma once
// Plays a level headless through its real scene and searches for lane moves that a quick human
// could make: a move may answer only what has been on screen for ReactionSeconds of real time
// (a car that has just come into view, or a police car that has just jumped lanes, is not seen
// yet). The player has no shield. Every run repeats exactly (one seed, a fresh engine), so the
// search returns to an earlier choice by replaying the choices made up to it.
//
//     LevelSolver solver;
//     LevelVerdict v = solver.Solve(12, GameModeId::TrueGamer);   // v.Completed, v.Moves ...
//     LevelVerdict still = solver.StandStill(12, GameModeId::Normal);  // still.Completed false
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameModes.h"
#include "core/PickupType.h"

namespace vornix {

struct LevelVerdict {
    int32_t Level = 0;
    GameModeId Mode = GameModeId::Normal;
    bool Started = false;    // false: the level's content could not be used
    bool Completed = false;  // the level timer ran out with the car in one piece
    int32_t Moves = 0;       // lane changes of the run found
    // Real seconds: the least time that a dodge left before the car it dodged would have hit
    // (infinity when no dodge was needed).
    float ShortestMargin = 0;
    // Enemy and police cars sent per real second of the level in this mode.
    float CarsPerSecond = 0;
    float RealSeconds = 0;  // the level's length in real seconds in this mode
    int32_t Runs = 0;       // runs the search played
    float CrashTime = -1;   // level seconds into the last run that crashed, -1 for none
};

// One pickup as a car sees it from the player's row, the traffic left as the schedule sends it.
struct PickupWindow {
    float Time = 0;  // its row's time
    int32_t Lane = 0;
    PickupType Type = PickupType::Money;
    // Real seconds: the longest stretch in which its lane is free at the player's row and which
    // reaches the moment the pickup passes that row.
    float Window = 0;
    // The share of its way down the view on which an enemy car overlaps it.
    float Covered = 0;
};

// What a level's schedule does with nobody driving: the car stays on its first lane and touches
// nothing, takes no pickup and crashes into nothing.
struct LevelSurvey {
    bool Started = false;
    std::vector<PickupWindow> Pickups;
    // Row times of police cars that left the road before they first reached the player's row.
    std::vector<float> PoliceGoneEarly;
};

class LevelSolver {
public:
    static constexpr float kQuickReaction = 0.25f;
    static constexpr float kSlowestReaction = 1.2f;
    static constexpr float kReactionStep = 0.025f;

    // Searches moves until a run completes the level, MaxRuns runs have crashed or the runs
    // together have played the level MaxPlays times over.
    LevelVerdict Solve(int32_t level, GameModeId mode) const;
    // Leaves the car on its first lane the whole level.
    LevelVerdict StandStill(int32_t level, GameModeId mode) const;
    // The slowest reaction, on a grid of kReactionStep from kQuickReaction to kSlowestReaction,
    // at which a search still completes the level; -1 when not even the quickest does. Bisects
    // over the grid, so it assumes a slower driver never finishes what a quicker one cannot.
    float SlowestReaction(int32_t level, GameModeId mode) const;
    LevelSurvey Survey(int32_t level, GameModeId mode) const;

    // A pickup is reachable with a window at least this long and covered at most this much.
    static constexpr float kLeastWindow = 0.3f;
    static constexpr float kMostCovered = 0.5f;

    float ReactionSeconds = kQuickReaction;
    int32_t MaxRuns = 600;
    float MaxPlays = 30;
};

}  // namespace vornix
