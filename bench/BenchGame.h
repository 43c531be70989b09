#pragma once
// The game's scenes on a fresh data folder, for the benchmarks that run real scenes.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Ads.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/InputScript.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "scenes/Scenes.h"
#include "world/PauseMenu.h"
#include "world/SceneRestartParams.h"
#include "world/World.h"

namespace bench {

constexpr double kFrame = 1.0 / 60.0;

// The player cannot crash, so a level runs its length.
class Game {
public:
    // `heard` false: as headless, where nobody hears the sound. `content`: the content folder
    // (the game's own when empty).
    explicit Game(bool heard = true, const std::string& content = {})
        : dir_(std::filesystem::temp_directory_path() /
               ("vornix-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        engine::Files::SetDataDir(dir_.string());
        engine::Files::SetContentDir(content.empty() ? std::string(VORNIX_SOURCE_DIR) + "/content"
                                                     : content);
        engine::Prefs::Reload();
        engine::Ads::Reset();
        vornix::SceneRestartParams::ResetParams();
        vornix::PauseMenu::IsPaused = false;
        engine::Platform::SetDevelopmentBuild(true);
        engine_ = std::make_unique<engine::Engine>();
        engine_->Audio().SetHeard(heard);
        vornix::RegisterScenes(*engine_);
    }
    ~Game() {
        engine_.reset();
        engine::Platform::SetDevelopmentBuild(false);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    engine::Engine& Get() { return *engine_; }

    vornix::World& Load(const std::string& scene) {
        engine_->LoadSceneNow(scene);
        vornix::World* world = engine_->Find<vornix::World>();
        world->GodMode = true;
        return *world;
    }
    void PressStart() {
        engine_->Frame(kFrame);
        std::string error;
        auto script = engine::InputScript::Parse("0 click StartButton\n", "bench", &error);
        script->Feed(*engine_, 0, &error);
        engine_->Frame(kFrame);
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace bench
