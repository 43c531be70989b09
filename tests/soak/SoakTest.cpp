// A long random-input run through every registered scene: button presses by pointer, key taps,
// stray pointer clicks, careful driving, focus changes, pauses, restarts and scene switches, with
// the memory sampled as it goes. The suite runs a short one; VORNIX_SOAK_SECONDS sets the game time
// for a long one (docs/soak.md has the command and its figures).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../scenes/Autopilot.h"
#include "../scenes/LevelHarness.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"

namespace vornix::testing {
namespace {

// Resident memory in KiB, from the kernel's view of this process.
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

double SoakSeconds() {
    if (const char* v = std::getenv("VORNIX_SOAK_SECONDS"); v && *v) return std::atof(v);
    return 300;
}

class SoakTest : public LevelHarness {
protected:
    struct Figures {
        long frames = 0, actions = 0, clicks = 0, sceneLoads = 0, focusChanges = 0;
        long crashes = 0, completions = 0, errors = 0;
        long memoryStartKiB = 0, memoryPeakKiB = 0, memoryEndKiB = 0;
    };

    void Queue(engine::InputEventType type, engine::Vec2 at) {
        Engine().Input().Queue({type, engine::Key::Count, at});
    }
    void Tap(engine::Key key) {
        Engine().Input().Queue({engine::InputEventType::KeyDown, key, {}});
        Step();
        Engine().Input().Queue({engine::InputEventType::KeyUp, key, {}});
    }
    void PointerClick(engine::Vec2 at) {
        Queue(engine::InputEventType::PointerMove, at);
        Queue(engine::InputEventType::PointerDown, at);
        Queue(engine::InputEventType::PointerUp, at);
    }

    // A pressable, visible button of the scene, by pointer at its centre.
    bool PressSomeButton() {
        std::vector<engine::Object*> targets;
        for (engine::Button* b : Engine().FindAll<engine::Button>()) {
            engine::Vec2 centre;
            if (b->interactable && b->IsActiveAndEnabled() &&
                engine::UISystem::CanvasCentre(Engine(), b->Owner(), centre))
                targets.push_back(&b->Owner());
        }
        if (targets.empty()) return false;
        engine::Object* target = targets[Pick(targets.size())];
        engine::Vec2 centre;
        engine::UISystem::CanvasCentre(Engine(), *target, centre);
        PointerClick(centre);
        ++figures.clicks;
        return true;
    }

    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }

    void Step() {
        const bool crashedBefore = Shown("GameOver"), completedBefore = Shown("LevelCompleted");
        Frames(1);
        ++figures.frames;
        if (!crashedBefore && Shown("GameOver")) ++figures.crashes;
        if (!completedBefore && Shown("LevelCompleted")) ++figures.completions;
        if (figures.frames % 600 == 0) Sample();
        visited.insert(Engine().ActiveSceneName());
    }

    void Sample() {
        const long now = ResidentKiB();
        figures.memoryPeakKiB = std::max(figures.memoryPeakKiB, now);
        // One reading every ten minutes of game time: a leak shows as a rising line.
        if (figures.frames % 36000 == 0) curve.push_back(now);
    }

    void Act(const std::vector<std::string>& scenes) {
        ++figures.actions;
        const int roll = std::uniform_int_distribution<int>(0, 99)(rng);
        static constexpr engine::Key kKeys[] = {
            engine::Key::Left,  engine::Key::Right, engine::Key::Escape, engine::Key::Return,
            engine::Key::Space, engine::Key::Up,    engine::Key::Down};
        if (roll < 45) {
            if (!PressSomeButton()) Tap(kKeys[Pick(std::size(kKeys))]);
        } else if (roll < 80) {
            Tap(kKeys[Pick(std::size(kKeys))]);
        } else if (roll < 90) {
            // A tap anywhere, on a button or not.
            std::uniform_real_distribution<float> x(0, 1080), y(0, 1920);
            PointerClick({x(rng), y(rng)});
        } else if (roll < 93) {
            // The window loses focus for a while, then comes back.
            Engine().AppPause(true);
            for (int i = Pick(90); i >= 0; --i) Step();
            Engine().AppPause(false);
            ++figures.focusChanges;
        } else if (roll < 96) {
            // A careful stretch of driving, so that levels are also finished now and then.
            for (int i = 600 + Pick(6000); i >= 0; --i) {
                const std::string button =
                    Shown("StartButton") ? "StartButton" : AutopilotChoice(Engine());
                engine::Object* target = button.empty() ? nullptr : Named(button);
                engine::Vec2 centre;
                if (target && engine::UISystem::CanvasCentre(Engine(), *target, centre))
                    PointerClick(centre);
                Step();
                if (Shown("LevelCompleted") || Shown("GameOver")) break;
            }
        } else {
            Engine().LoadScene(scenes[Pick(scenes.size())]);
            ++figures.sceneLoads;
        }
    }

    std::mt19937 rng{20261224};
    Figures figures;
    std::set<std::string> visited;
    std::vector<long> curve;
};

TEST_F(SoakTest, RandomInputThroughEveryScene) {
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    const std::vector<std::string> scenes = Engine().SceneNames();
    ASSERT_FALSE(scenes.empty());
    Load("MainMenu");

    figures.memoryStartKiB = ResidentKiB();
    const long frames = static_cast<long>(SoakSeconds() * 60);
    while (figures.frames < frames) {
        Act(scenes);
        // Long enough between actions for a level to play for a while, now and then.
        const int wait = std::uniform_int_distribution<int>(0, 99)(rng) < 90
                             ? std::uniform_int_distribution<int>(1, 40)(rng)
                             : std::uniform_int_distribution<int>(60, 900)(rng);
        for (int i = 0; i < wait; ++i) Step();
        if (Engine().ActiveSceneName().empty()) Load("MainMenu");
    }
    Sample();
    figures.memoryEndKiB = ResidentKiB();
    for (const engine::LogLine& line : engine::Log::Captured())
        if (line.level == engine::LogLevel::Error) {
            ++figures.errors;
            ADD_FAILURE() << "logged: " << line.text;
        }

    std::printf(
        "soak: %ld frames (%.0f s of game time), %ld actions, %ld button presses, %ld scene "
        "loads, %ld focus changes; %ld crashes, %ld completions; %ld errors; memory %ld KiB at "
        "start, %ld KiB peak, %ld KiB at end\n",
        figures.frames, figures.frames / 60.0, figures.actions, figures.clicks, figures.sceneLoads,
        figures.focusChanges, figures.crashes, figures.completions, figures.errors,
        figures.memoryStartKiB, figures.memoryPeakKiB, figures.memoryEndKiB);
    std::printf("soak: memory every ten minutes (KiB):");
    for (long kib : curve) std::printf(" %ld", kib);
    std::printf("\nsoak: %zu scenes visited:", visited.size());
    for (const std::string& name : visited) std::printf(" %s", name.c_str());
    std::printf("\n");
    // A run that never pressed a button or changed scene proves little.
    EXPECT_GT(figures.clicks, 0);
    EXPECT_GT(figures.sceneLoads, 0);
}

}  // namespace
}  // namespace vornix::testing
