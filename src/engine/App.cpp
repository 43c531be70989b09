/*
 * Runs the program from start-up to exit code over a backend that supplies events, time, display
 * and sound. Start prepares the services and loads the first scene, and must succeed before the
 * loop; Run then calls Step until it returns false and ends with Finish. Each Step feeds the
 * script, polls events, advances the engine, draws if the backend wants pictures and mixes sound.
 * Step, Finish and CurrentFrame share one framebuffer and the exit code carries failures out.
 */
#include "engine/App.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Trace.h"
#include "engine/Translation.h"
#include "engine/backend/PlatformServices.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/SceneRenderer.h"

namespace engine {
namespace {

// Names that differ only in a trailing number sort by its value: Level2 before Level10.
std::vector<std::string> SceneNamesInOrder(std::vector<std::string> names) {
    // Splits a name into its stem and trailing number: "Level10" gives "Level" and 10, "Menu"
    // gives "Menu" and -1, so a bare stem sorts before its numbered names. More than nine digits
    // also count as -1, because they might not fit a 32-bit long and stol would throw.
    auto split = [](const std::string& s) {
        size_t digits = s.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(s[digits - 1]))) --digits;
        const std::string number = s.substr(digits);
        return std::pair{s.substr(0, digits),
                         number.empty() || number.size() > 9 ? -1L : std::stol(number)};
    };
    std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return split(a) < split(b);
    });
    return names;
}

}  // namespace

// The later initialisers read options_, since the parameter has been moved from by then.
App::App(AppOptions options, std::unique_ptr<Backend> backend)
    : options_(std::move(options)),
      backend_(std::move(backend)),
      engine_(std::make_unique<Engine>()),
      framebuffer_(std::make_unique<Framebuffer>(options_.width, options_.height)),
      renderer_(std::make_unique<SceneRenderer>()) {}

App::~App() = default;

bool App::Start(std::string* error) {
    // Comes before the script is read, so that every file access below sees the chosen data
    // folder.
    if (!options_.dataDir.empty()) Files::SetDataDir(options_.dataDir);
    // Seeding has to precede the scene load for a seeded run to repeat what the scene draws at
    // random.
    if (options_.seed) Random::Seed(*options_.seed);
    if (options_.clock) {
        engine_->Time().localClock = *options_.clock;
        engine_->Time().localClockSet = true;
    }
    Platform::SetDevelopmentBuild(options_.dev);
    if (options_.dev) Platform::SetCurrent(backend::PlatformFor(true));
    if (!options_.script.empty()) {
        std::string readError;
        auto bytes = Files::Read(options_.script, &readError);
        if (!bytes) {
            if (error) *error = "cannot read the script: " + readError;
            return false;
        }
        std::string text(bytes->begin(), bytes->end());
        script_ = InputScript::Parse(text, options_.script, error);
        // Parse has been given the error pointer, so the message is already in place.
        if (!script_) return false;
    }
    if (!options_.trace.empty() && !Trace::Open(options_.trace, error)) return false;
    if (!backend_->Init(options_, error)) return false;
    // After Init: the browser's stored files are in place by then.
    Files::RemoveLeftoverTemps();
    Translation::Start();
    // Checked before loading so that a mistyped name ends with a list of the valid ones.
    if (!engine_->HasScene(options_.scene)) {
        if (error) {
            *error = "unknown scene \"" + options_.scene + "\"; scenes:";
            for (const auto& name : SceneNamesInOrder(engine_->SceneNames())) *error += " " + name;
        }
        return false;
    }
    engine_->Audio().SetHeard(backend_->Listens());
    engine_->LoadSceneNow(options_.scene);
    return true;
}

bool App::Step() {
    if (finished_) return false;
    // Scripted input goes in before the frame it belongs to; frame_ is still the zero-based number
    // of that frame. A script failure ends the run with exit code 1 before the engine advances.
    if (script_) {
        std::string error;
        if (!script_->Feed(*engine_, frame_, &error)) {
            Log::Error(error);
            exitCode_ = 1;
            finished_ = true;
            return false;
        }
    }
    backend_->PollEvents(*engine_);
    const double seconds = backend_->FrameSeconds();
    engine_->Frame(seconds);
    // The picture goes out before the sound is mixed ahead: the first frame shows sooner, and
    // the device's queue is long enough that the order within a frame is not heard.
    if (backend_->WantsFrames()) Render();
    ++frame_;
    // The frame count has just been raised, so a limit of 2 ends the run after the second frame; a
    // limit of 0 means none. The last frame is still run in full although Step returns false.
    const bool last =
        engine_->QuitRequested() || (options_.frames > 0 && frame_ >= options_.frames);
    // A device drops its queue when the run ends, so the last frame's mix would never play.
    if (!last || !backend_->Listens()) backend_->PumpAudio(engine_->Audio(), seconds);
    if (last) {
        finished_ = true;
        return false;
    }
    return true;
}

void App::Render() {
    renderer_->Render(*engine_, *framebuffer_);
    drawn_ = true;
    backend_->Present(*framebuffer_);
}

const Framebuffer& App::CurrentFrame() {
    // Draws only if nothing has been drawn yet; otherwise the caller gets the latest picture,
    // without a new draw.
    if (!drawn_) {
        renderer_->Render(*engine_, *framebuffer_);
        drawn_ = true;
    }
    return *framebuffer_;
}

int App::Finish() {
    if (!options_.screenshot.empty()) {
        // The state after the last frame, drawn fresh.
        renderer_->Render(*engine_, *framebuffer_);
        std::string error;
        if (WritePng(*framebuffer_, options_.screenshot, &error))
            Log::Info("Screenshot written to " + options_.screenshot);
        else {
            Log::Error("Screenshot not written: " + error);
            // An earlier failure keeps its own exit code.
            if (exitCode_ == 0) exitCode_ = 1;
        }
    }
    // Comes after the screenshot, so the backend is still up while the picture is drawn and
    // written.
    backend_->Shutdown();
    return exitCode_;
}

int App::Run() {
    while (Step()) {
    }
    return Finish();
}

}  // namespace engine
