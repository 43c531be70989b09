#pragma once
// Drives the real scenes headless: a fresh data directory and fresh process-wide state per test,
// the game's scene registry, frames of 1/60 s, and input through the engine's scripted commands.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Object.h"

namespace vornix {
class World;
struct LevelDefinition;
}  // namespace vornix

namespace vornix::testing {

class LevelHarness : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    // Loads the scene at once; its start steps run with the first frame.
    void Load(const std::string& scene);
    void Frames(int count);
    // Runs frames until `done` holds (true) or `limit` frames have passed (false).
    template <class Done>
    bool FramesUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // A pointer click on the named active object, through the engine's input script, then one
    // frame so that it is dispatched. Fails the test when nothing by that name can be clicked.
    void Click(const std::string& name);
    // Feeds one scripted command ("tap Left", "press Up", ...) for the next frame, then runs it.
    void Input(const std::string& command);
    // Starts a level afresh, as from the menu, through the splash's start button.
    void StartLevel(const std::string& scene);

    // Starts the level on an empty road, lasting half a second, with `setup` applied to its
    // world first, and plays it to the level-completed screen.
    void PlayToCompletion(const std::string& scene, const std::function<void(World&)>& setup = {});

    // The bonus the completed level's stars paid for being earned the first time (0 before the
    // level is completed): every reward below adds it to what the level pays.
    int32_t StarBonusPaid() const;

    // A first run again: no profile or best runs in memory or in the data folder.
    void ForgetProfile();

    // The scene of the first level whose file satisfies `wanted` ("" when none does), for tests
    // that need a kind of level rather than a particular one.
    static std::string FirstLevelWhere(const std::function<bool(const LevelDefinition&)>& wanted);

    engine::Object* Named(const std::string& name) const { return engine_->FindByName(name); }
    bool Shown(const std::string& name) const { return Named(name) != nullptr; }
    template <class T>
    T* Find() const {
        return engine_->Find<T>();
    }
    engine::Engine& Engine() { return *engine_; }
    // Points the content folder at a copy of the game's content in which `file` reads `text`.
    void OverrideContent(const std::string& file, const std::string& text);

    std::string dataDir;
    std::string contentDir;

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace vornix::testing
