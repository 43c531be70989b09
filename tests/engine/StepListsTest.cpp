// The per-step lists: which steps a component is listed for, and passes over the lists while a
// step changes the tree or an enabled flag under them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {

class Quiet : public Behaviour<Quiet> {
public:
    void OnStart() override {}
};

class Framer : public Behaviour<Framer> {
public:
    void OnFrame() override {}
};

class Everything : public Behaviour<Everything> {
public:
    void OnFixedStep() override {}
    void OnFrame() override {}
    void OnAppPause(bool) override {}

private:
    void OnAnimationStep() override {}

protected:
    void OnAudioStep() override {}
};

// Its copy is a Framer, but the object itself has a fixed step too.
class FramerChild : public Framer {
public:
    void OnFixedStep() override {}
};

template <class Derived>
class Pauser : public Behaviour<Derived> {
public:
    void OnAppPause(bool) override {}
};
class ThroughPauser : public Pauser<ThroughPauser> {};

class Bare : public Component {
public:
    std::shared_ptr<Component> Clone() const override { return std::make_shared<Bare>(); }
};

TEST(StepListsTest, AComponentIsListedForTheStepsItsClassesOverride) {
    struct Case {
        const char* what;
        std::shared_ptr<Component> component;
        unsigned steps;
    };
    const Case cases[] = {
        {"no per-frame step", std::make_shared<Quiet>(), 0},
        {"frame step only", std::make_shared<Framer>(), Steps::kFrame},
        {"every step, some not public", std::make_shared<Everything>(), Steps::kAll},
        {"derived from a behaviour", std::make_shared<FramerChild>(), Steps::kAll},
        {"override in a class between", std::make_shared<ThroughPauser>(), Steps::kAppPause},
        {"not a behaviour", std::make_shared<Bare>(), Steps::kAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.component->OverriddenSteps(), c.steps);
    }
}

std::vector<std::string>* gCalls = nullptr;

class Caller : public Behaviour<Caller> {
public:
    explicit Caller(std::string l = "") : label(std::move(l)) {}
    std::string label;
    std::function<void()> during;  // runs inside this component's next frame step, once

    void OnStart() override { gCalls->push_back(label + ".start"); }
    void OnFrame() override {
        gCalls->push_back(label + ".frame");
        if (auto once = std::move(during)) once();
        during = nullptr;
    }
};

class StepListsPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls = &calls;
        engine.RegisterScene("A", [this](Engine& e) {
            // Components without a frame step sit between those with one.
            for (const char* name : {"a", "b", "c"}) {
                Object* o = e.CreateObject(name);
                o->AddComponent<Quiet>();
                callers.push_back(o->AddComponent<Caller>(name));
                o->AddComponent<Quiet>();
            }
        });
        engine.LoadSceneNow("A");
        engine.Frame(1.0 / 60);
        calls.clear();
    }
    void TearDown() override { gCalls = nullptr; }

    std::vector<std::string> FrameCalls() {
        calls.clear();
        engine.Frame(1.0 / 60);
        return calls;
    }

    Engine engine;
    std::vector<Caller*> callers;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(StepListsPassTest, ChangesMadeDuringAFrameStepReachTheRestOfThatPass) {
    Caller* b = callers[1];
    Caller* c = callers[2];
    struct Case {
        const char* what;
        std::function<void()> before;  // ahead of the frame
        std::function<void()> during;  // in a's frame step
        Calls want;
    };
    const Case cases[] = {
        {"b disabled", nullptr, [&] { b->SetEnabled(false); }, {"a.frame", "c.frame"}},
        // Started before, and still disabled from the case above.
        {"b enabled again",
         nullptr,
         [&] { b->SetEnabled(true); },
         {"a.frame", "b.frame", "c.frame"}},
        // The find makes the lists again before c is reached.
        {"c's object deactivated, then a find",
         nullptr,
         [&] {
             c->Owner().SetActive(false);
             EXPECT_EQ(engine.FindAll<Caller>().size(), 2u);
         },
         {"a.frame", "b.frame"}},
        {"b destroyed",
         [&] { c->Owner().SetActive(true); },
         [&] { engine.Destroy(&b->Owner()); },
         {"a.frame", "c.frame"}},
        {"an object added",
         nullptr,
         [&] { engine.CreateObject("d")->AddComponent<Caller>("d"); },
         {"a.frame", "c.frame"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.before) k.before();
        FrameCalls();
        callers[0]->during = k.during;
        EXPECT_EQ(FrameCalls(), k.want);
    }
    // The object added during the last pass starts and runs in the next.
    EXPECT_EQ(FrameCalls(), (Calls{"d.start", "a.frame", "c.frame", "d.frame"}));
}

TEST_F(StepListsPassTest, AWaitingStartRunsOnceTheComponentIsEnabled) {
    Caller* late = callers[0]->Owner().AddComponent<Caller>("late");
    late->SetEnabled(false);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FrameCalls(), (Calls{"a.frame", "b.frame", "c.frame"}));
    // Nothing in the tree changes, only the flag.
    late->SetEnabled(true);
    EXPECT_EQ(FrameCalls(), (Calls{"late.start", "a.frame", "late.frame", "b.frame", "c.frame"}));
}

}  // namespace
