// A steady frame allocates nothing, as the global allocation functions count.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "engine/Engine.h"

namespace {

using namespace engine;

// Moves its object in world space every frame.
class Mover : public Behaviour<Mover> {
public:
    void OnFrame() override {
        Transform& t = GetTransform();
        t.SetPosition(t.Position() + Vec3{0, 0.01f, 0});
    }
};

TEST(SteadyFrameTest, FramesWithNothingNewAllocateNothing) {
    Engine engine;
    engine.RegisterScene("A", [](Engine& e) {
        // A component on an inactive object waits for its start step every frame.
        Object* hidden = e.CreateObject("hidden");
        hidden->SetActive(false);
        hidden->AddComponent<Mover>();
        Object* parent = e.CreateObject("parent");
        parent->transform.localRotation = 30;
        parent->transform.localScale = {2, 2};
        e.CreateObject("child", parent)->AddComponent<Mover>();
    });
    engine.LoadSceneNow("A");
    for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60);

    const engine::testing::AllocationCounter counter;
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(counter.Allocations(), 0);
}

// Flips another component's enabled flag every frame.
class Blinker : public Behaviour<Blinker> {
public:
    Handle<Mover> target;
    void OnFrame() override {
        if (Mover* m = target.Get()) m->SetEnabled(!m->IsEnabled());
    }
};

TEST(SteadyFrameTest, FramesThatFlipEnabledFlagsAllocateNothing) {
    Engine engine;
    engine.RegisterScene("A", [](Engine& e) {
        // The flips make the engine look at the waiting start steps again every frame.
        Object* hidden = e.CreateObject("hidden");
        hidden->SetActive(false);
        hidden->AddComponent<Mover>();
        Object* moving = e.CreateObject("moving");
        Mover* mover = moving->AddComponent<Mover>();
        e.CreateObject("blinker")->AddComponent<Blinker>()->target = Handle<Mover>(mover);
    });
    engine.LoadSceneNow("A");
    for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60);

    const engine::testing::AllocationCounter counter;
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(counter.Allocations(), 0);
}

}  // namespace
