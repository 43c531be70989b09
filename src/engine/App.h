#pragma once
// Runs the engine on a backend: start-up (data directory, platform, seed, script, first scene),
// one frame at a time, and shutdown. Desktop and headless call Run(); the browser calls Step() from
// its frame callback.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Backend.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/InputScript.h"

namespace engine {

class Framebuffer;
class SceneRenderer;

class App {
public:
    App(AppOptions options, std::unique_ptr<Backend> backend);
    ~App();

    Engine& GetEngine() { return *engine_; }
    const AppOptions& Options() const { return options_; }

    // False (with `error`) when the app cannot start: a bad script, an unknown scene.
    bool Start(std::string* error);
    // One frame. False once the run is over (quit, the frame count reached, a script error).
    bool Step();
    // Shuts down and returns the process exit code.
    int Finish();
    int Run();

    // The last frame drawn (drawn now if nothing was drawn yet).
    const Framebuffer& CurrentFrame();

private:
    void Render();

    AppOptions options_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Engine> engine_;
    std::optional<InputScript> script_;
    std::unique_ptr<Framebuffer> framebuffer_;
    std::unique_ptr<SceneRenderer> renderer_;
    bool drawn_ = false;
    int64_t frame_ = 0;
    int exitCode_ = 0;
    bool finished_ = false;
};

}  // namespace engine
