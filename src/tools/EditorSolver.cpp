/*
 * Runs the level solver inside the editor's process and leaves that process as it was. Solve
 * copies the global state the runs disturb, points the data folder at a scratch one, plays, then
 * puts everything back.
 */
#include "tools/EditorSolver.h"

#include "core/GameModes.h"
#include "core/SaveSystem.h"
#include "core/SettingsSystem.h"
#include "engine/Files.h"
#include "engine/Prefs.h"
#include "tools/LevelSolver.h"
#include "world/PauseMenu.h"
#include "world/PlayerStaticData.h"
#include "world/SceneRestartParams.h"

namespace vornix {

void EditorSolver::Install() {
    EditorPlaytest::Solve = &EditorSolver::Solve;
}

EditorPlaytest::Verdict EditorSolver::Solve(int32_t number) {
    EditorPlaytest::Verdict verdict;
    const SettingsData settings = SettingsSystem::Instance();
    const ProfileData profile = SaveSystem::Instance();
    // The runs end as runs do (restarts, a bought shield, a pause): the editor's next level scene
    // must not start as if one of them had.
    const bool gameOverRestart = SceneRestartParams::GameOverRestart;
    // Plain copies, since each run resets these flags before it plays.
    const bool sceneRestart = SceneRestartParams::SceneRestart;
    const bool bubble = PlayerStaticData::BubbleUnlocked;
    const bool paused = PauseMenu::IsPaused;
    const auto scratch = engine::Files::MakeScratchDir("vornix-check");
    // Nothing global has changed yet, so this early return needs no restoring. One added after the
    // folder switch would have to undo it.
    if (!scratch) return verdict;
    const std::string dataDir = engine::Files::DataDir();
    engine::Files::SetDataDir(*scratch);
    engine::Prefs::Reload();
    const LevelSolver solver;
    const LevelVerdict run = solver.Solve(number, GameModeId::Normal);
    verdict.Started = run.Started;
    verdict.Beatable = run.Started && run.Completed;
    verdict.CrashTime = run.CrashTime;
    // Searches the level again for several reaction times, so it is spent only on a level already
    // won.
    if (verdict.Beatable)
        verdict.SlowestReaction = solver.SlowestReaction(number, GameModeId::Normal);
    engine::Files::RemoveScratchDir(*scratch);
    engine::Files::SetDataDir(dataDir);
    // The preferences must be read again once the folder is back, or those of the runs would stay
    // loaded.
    engine::Prefs::Reload();
    SettingsSystem::Instance() = settings;
    SaveSystem::Instance() = profile;
    SceneRestartParams::GameOverRestart = gameOverRestart;
    SceneRestartParams::SceneRestart = sceneRestart;
    PlayerStaticData::BubbleUnlocked = bubble;
    PauseMenu::IsPaused = paused;
    return verdict;
}

}  // namespace vornix
