#include "tools/EditorSolver.h"

#include "core/GameModes.h"
#include "core/SaveSystem.h"
#include "core/SettingsSystem.h"
#include "engine/Files.h"
#include "engine/Prefs.h"
#include "tools/LevelSolver.h"

namespace vornix {

void EditorSolver::Install() {
    EditorPlaytest::Solve = &EditorSolver::Solve;
}

EditorPlaytest::Verdict EditorSolver::Solve(int32_t number) {
    EditorPlaytest::Verdict verdict;
    const SettingsData settings = SettingsSystem::Instance();
    const ProfileData profile = SaveSystem::Instance();
    const auto scratch = engine::Files::MakeScratchDir("vornix-check");
    if (!scratch) return verdict;
    const std::string dataDir = engine::Files::DataDir();
    engine::Files::SetDataDir(*scratch);
    engine::Prefs::Reload();
    const LevelSolver solver;
    const LevelVerdict run = solver.Solve(number, GameModeId::Normal);
    verdict.Started = run.Started;
    verdict.Beatable = run.Started && run.Completed;
    verdict.CrashTime = run.CrashTime;
    if (verdict.Beatable)
        verdict.SlowestReaction = solver.SlowestReaction(number, GameModeId::Normal);
    engine::Files::RemoveScratchDir(*scratch);
    engine::Files::SetDataDir(dataDir);
    engine::Prefs::Reload();
    SettingsSystem::Instance() = settings;
    SaveSystem::Instance() = profile;
    return verdict;
}

}  // namespace vornix
