/*
 * Builds and tears down a private copy of the game's process for each test, and plays its scenes
 * frame by frame. SetUp points files and preferences at new folders and resets the shared statics
 * before it creates the engine. The helpers then layer on each other: Click goes through Input,
 * which parses a script command, feeds it to the engine and runs frames. TearDown undoes this in
 * reverse, engine first, so that the next test in the same process finds no leftovers.
 */
#include "LevelHarness.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "core/BestRuns.h"
#include "core/SaveSystem.h"
#include "core/SettingsSystem.h"
#include "editor/EditorPlaytest.h"
#include "editor/LevelFile.h"
#include "engine/Ads.h"
#include "engine/ContentCheck.h"
#include "engine/Files.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/Translation.h"
#include "profile/RewardBadges.h"
#include "scenes/LevelScene.h"
#include "scenes/Scenes.h"
#include "tools/EditorSolver.h"
#include "traffic/SpawningEnemies.h"
#include "world/PauseMenu.h"
#include "world/PlayerStaticData.h"
#include "world/SceneRestartParams.h"
#include "world/World.h"

namespace vornix::testing {
namespace {

namespace fs = std::filesystem;

// These statics outlive a test, so SetUp and TearDown both run this: once against what ran
// earlier, once for what runs later. A new process-wide setting that tests change belongs here
// too.
void ResetProcessState() {
    SettingsSystem::ResetForTests();
    SaveSystem::ResetForTests();
    BestRuns::ResetForTests();
    SceneRestartParams::ResetParams();
    EditorPlaytest::Reset();
    PlayerStaticData::BubbleUnlocked = false;
    PauseMenu::IsPaused = false;
    engine::Ads::Reset();
    engine::Translation::Reset();
    engine::Platform::SetCurrent(engine::RuntimePlatform::Android);
    engine::Platform::SetDevelopmentBuild(false);
}

// The process id keeps parallel test processes apart and the counter keeps calls within one
// process apart, as in "vornix-level-4242-1" and then "vornix-content-4242-2". A folder left by an
// earlier process with the same id is emptied first.
std::string FreshDir(const std::string& prefix) {
    static int counter = 0;
    const fs::path dir = fs::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) +
                                                      "-" + std::to_string(++counter));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

}  // namespace

void LevelHarness::SetUp() {
    dataDir = FreshDir("vornix-level");
    engine::Files::SetDataDir(dataDir);
    engine::Files::SetContentDir(std::string(VORNIX_SOURCE_DIR) + "/content");
    // Reloading comes after the data folder has moved, here and in TearDown, so that the
    // preferences in memory belong to the folder in use.
    engine::Prefs::Reload();
    // The calendar opens by itself once a day; tests that want it delete this.
    engine::Prefs::SetString(RewardBadges::kShownOnKey, "9999-12-31");
    engine::Log::ClearCapture();
    ResetProcessState();
    EditorSolver::Install();
    engine_ = std::make_unique<engine::Engine>();
    RegisterScenes(*engine_);
}

void LevelHarness::TearDown() {
    // Destroying the engine first lets scene objects go while the state and files they may use are
    // still in place.
    engine_.reset();
    engine::Files::SetFaultHook(nullptr);
    ResetProcessState();
    engine::Files::ResetDataDir();
    engine::Prefs::Reload();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    if (!contentDir.empty()) fs::remove_all(contentDir, ec);
}

void LevelHarness::Load(const std::string& scene) {
    ASSERT_TRUE(engine_->LoadSceneNow(scene));
}

void LevelHarness::Frames(int count) {
    for (int i = 0; i < count; ++i) engine_->Frame(kFrame);
}

void LevelHarness::Input(const std::string& command) {
    std::string error;
    // The leading 0 is the frame on which the command is due, which is why the first Feed passes 0
    // and a tap's release is fed with 1.
    auto script = engine::InputScript::Parse("0 " + command, "test", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(script->Feed(*engine_, 0, &error)) << error;
    Frames(1);
    // A tap releases its key with the following frame.
    if (command.rfind("tap ", 0) == 0) {
        ASSERT_TRUE(script->Feed(*engine_, 1, &error)) << error;
        Frames(1);
    }
}

void LevelHarness::Click(const std::string& name) {
    Input("click " + name);
}

void LevelHarness::StartLevel(const std::string& scene) {
    // As from the menu: no replay pending.
    SceneRestartParams::ResetParams();
    Load(scene);
    Frames(1);
    Click("StartButton");
}

void LevelHarness::PlayToCompletion(const std::string& scene,
                                    const std::function<void(World&)>& setup) {
    SceneRestartParams::ResetParams();
    Load(scene);
    World* world = Find<World>();
    ASSERT_NE(world, nullptr);
    // Set between Load and the first frame, because the scene's start steps run with that frame
    // and should already see the short level and the changes made by `setup`.
    world->LevelTime = 0.5f;
    if (setup) setup(*world);
    Find<SpawningEnemies>()->Enemies.clear();
    Frames(1);
    Click("StartButton");
    // 300 frames are five seconds, ample for a level of half a second.
    ASSERT_TRUE(FramesUntil([&] { return Shown("LevelCompleted"); }, 300));
}

std::string LevelHarness::FirstLevelWhere(
    const std::function<bool(const LevelDefinition&)>& wanted) {
    for (int32_t n = 1; n <= kLevelCount; ++n) {
        engine::ContentCheck check;
        const auto level = LoadLevelDefinition(n, check);
        if (level && wanted(*level)) return "Level" + std::to_string(n);
    }
    return "";
}

int32_t LevelHarness::StarBonusPaid() const {
    const PauseMenu* menu = Find<PauseMenu>();
    return menu && menu->Outcome() ? menu->Outcome()->StarBonus() : 0;
}

void LevelHarness::ForgetProfile() {
    SaveSystem::ResetForTests();
    BestRuns::ResetForTests();
    std::error_code ec;
    fs::remove(fs::path(dataDir) / SaveSystem::kFileName, ec);
    fs::remove(fs::path(dataDir) / BestRuns::kFileName, ec);
}

void LevelHarness::OverrideContent(const std::string& file, const std::string& text) {
    // Only the first override copies the content; later ones write into the same copy, so several
    // files can be replaced in one test.
    if (contentDir.empty()) {
        contentDir = FreshDir("vornix-content");
        fs::copy(std::string(VORNIX_SOURCE_DIR) + "/content", contentDir,
                 fs::copy_options::recursive);
        engine::Files::SetContentDir(contentDir);
    }
    std::ofstream(fs::path(contentDir) / file) << text;
}

}  // namespace vornix::testing
