// The object model, callbacks, time and scene loading, on the headless engine.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "engine/Affine2.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

// The tests build small scenes whose objects carry recorders, run the engine frame by frame and
// compare the steps written with those expected. Builders registered under a scene name create the
// objects when that scene loads; recorders append to one shared journal through this pointer, and
// Take() hands over and clears what has gathered. The usual order is to act, call Frame() if the
// effect needs one, then Take(). Some tests instead compare the engine with a plainer computation
// of their own, such as a walk of the tree. While this pointer is null, recorders write nothing.
std::vector<std::string>* gJournal = nullptr;

// Writes every step it gets into the journal as "<label>.<step>".
class Recorder : public Behaviour<Recorder> {
public:
    Recorder(std::string l = "", int p = 0) : label(std::move(l)), priority(p) {}
    std::string label;
    int priority = 0;
    // Called at the end of OnFrame with the recorder itself, so a lambda can read and change its
    // counters. It may be set after AddComponent returns, since frame steps run only inside
    // Frame().
    std::function<void(Recorder&)> onFrame;
    int frames = 0;

    // Lower values start earlier: -100 starts before the default 0. The value has no effect on the
    // order of frame steps, which follow the tree.
    int StartPriority() const override { return priority; }
    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override {
        Note("frame");
        // Counted before the hook runs, so onFrame sees 1 on the first frame and 2 on the second.
        ++frames;
        // Calling an empty std::function throws, and most recorders have no hook.
        if (onFrame) onFrame(*this);
    }
    // Counted but kept out of the journal: a frame may hold no fixed step or several, and the step
    // lists are compared exactly.
    void OnFixedStep() override { ++fixedSteps; }
    void OnTrigger(BoxCollider& other) override { Note("trigger:" + other.Owner().name); }
    void OnDestroyed() override { Note("destroyed"); }

    int fixedSteps = 0;

private:
    void Note(const std::string& step) {
        if (gJournal) gJournal->push_back(label + "." + step);
    }
};

// GoogleTest makes a new fixture for each test, so no journal entry, registered scene or time
// state carries over from one test to the next.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { gJournal = &journal; }
    // Runs before the fixture's members are destroyed, so whatever the recorders do while the
    // engine member goes away is no longer written.
    void TearDown() override { gJournal = nullptr; }

    // The object owns the recorder that is returned, so the pointer is good only while both live.
    // A test that looks past a destruction holds a Handle instead.
    Recorder* Add(Object* o, const std::string& label, int priority = 0) {
        // Fields go through the constructor: at run time the creation step runs inside
        // AddComponent.
        return o->AddComponent<Recorder>(label, priority);
    }
    // Empties the journal as it returns it, so each check sees only the steps since the previous
    // call. A bare Take() throws away steps that the next check should not see.
    std::vector<std::string> Take() {
        auto out = journal;
        journal.clear();
        return out;
    }

    // Declared before the engine, so it is destroyed after it.
    std::vector<std::string> journal;
    Engine engine;
};

using Steps = std::vector<std::string>;

TEST_F(EngineTest, SceneLoadRunsCreationStepsThenPrioritisedStartsThenFrames) {
    // "world" is created last but has priority -100, which separates the two orders: starts go by
    // priority (world, first), frame steps by place in the scene (first, world). "hidden" is
    // switched off before its recorder is added, so it must write nothing on load.
    engine.RegisterScene("A", [this](Engine& e) {
        Add(e.CreateObject("first"), "first");
        Object* hidden = e.CreateObject("hidden");
        hidden->SetActive(false);
        Add(hidden, "hidden");
        Add(e.CreateObject("world"), "world", -100);
    });
    engine.LoadSceneNow("A");
    EXPECT_EQ(Take(), (Steps{"first.create", "first.activate", "world.create", "world.activate"}));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Take(), (Steps{"world.start", "first.start", "first.frame", "world.frame"}));

    // An object authored inactive gets its creation step on first activation, and starts next
    // frame.
    engine.FindByName("first")->SetActive(true);
    // FindByName skips inactive objects, so the hidden one has to be picked out of the roots. The
    // SetActive(true) on "first" above changes nothing, as that object is already active, and must
    // add no step.
    Object* hidden = nullptr;
    for (auto& r : engine.Roots())
        if (r->name == "hidden") hidden = r.get();
    hidden->SetActive(true);
    EXPECT_EQ(Take(), (Steps{"hidden.create", "hidden.activate"}));
    engine.Frame(1.0 / 60);
    // The newcomer takes its place in scene order, between first and world, not at the end of the
    // list.
    EXPECT_EQ(Take(), (Steps{"hidden.start", "first.frame", "hidden.frame", "world.frame"}));
}

TEST_F(EngineTest, ComponentCreatedDuringAFrameStartsAtTheNextFrame) {
    engine.RegisterScene("A", [this](Engine& e) {
        Recorder* r = Add(e.CreateObject("spawner"), "spawner");
        r->onFrame = [this, &e](Recorder& self) {
            if (self.fixedSteps < 0) return;
            // Serves as a "done" mark: OnFixedStep adds one at a time, so two short frames cannot
            // bring -1000 back to zero, and the check above returns on the second frame.
            self.fixedSteps = -1000;  // once
            Add(e.CreateObject("late"), "late");
        };
    });
    engine.LoadSceneNow("A");
    engine.Frame(1.0 / 60);
    // "late" is created and activated at once, in the middle of the frame step, yet has neither a
    // start nor a frame step in this frame.
    EXPECT_EQ(Take(), (Steps{"spawner.create", "spawner.activate", "spawner.start", "spawner.frame",
                             "late.create", "late.activate"}));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Take(), (Steps{"late.start", "spawner.frame", "late.frame"}));
}

TEST_F(EngineTest, SceneLoadDestroysOldSceneKeepsSurvivorsAndStartsTheNewOne) {
    engine.RegisterScene("A", [this](Engine& e) {
        Add(e.CreateObject("old"), "old");
        Object* keeper = e.CreateObject("keeper");
        Add(keeper, "keeper");
        e.SurviveLoads(keeper);
        Recorder* r = Add(e.CreateObject("loader"), "loader");
        r->onFrame = [&e](Recorder& self) {
            // The counter goes up before this hook runs, so the request comes in the second frame,
            // after the first has been discarded by Take().
            if (self.frames == 2) e.LoadScene("B");
        };
    });
    engine.RegisterScene("B", [this](Engine& e) { Add(e.CreateObject("new"), "new"); });
    engine.LoadSceneNow("A");
    engine.Frame(1.0 / 60);
    Take();
    // The raw pointer would dangle once the load has destroyed the object; a handle can still be
    // asked and reads false.
    Handle<Object> old(engine.FindByName("old"));
    engine.Frame(1.0 / 60);
    // The load happens after every frame step of the frame that asked for it.
    EXPECT_EQ(Take(),
              (Steps{"old.frame", "keeper.frame", "loader.frame", "old.deactivate", "old.destroyed",
                     "loader.deactivate", "loader.destroyed", "new.create", "new.activate"}));
    EXPECT_FALSE(old);
    EXPECT_EQ(engine.ActiveSceneName(), "B");
    engine.Frame(1.0 / 60);
    // keeper is not created or started a second time, and its frame step comes before that of the
    // new scene's object.
    EXPECT_EQ(Take(), (Steps{"new.start", "keeper.frame", "new.frame"}));
    EXPECT_NE(engine.FindByName("keeper"), nullptr);
}

TEST_F(EngineTest, DestructionIsDeferredAndHandlesReadAbsentAfterwards) {
    engine.RegisterScene("A", [this](Engine& e) {
        Object* parent = e.CreateObject("parent");
        Add(parent, "parent");
        Add(e.CreateObject("child", parent), "child");
        Recorder* killer = Add(e.CreateObject("killer"), "killer");
        // Would run again in any later frame, when the parent is gone and FindByName gives null,
        // hence the test before Destroy.
        killer->onFrame = [&e](Recorder&) {
            if (Object* p = e.FindByName("parent")) e.Destroy(p);
        };
    });
    engine.LoadSceneNow("A");
    Handle<Object> parent(engine.FindByName("parent"));
    // Only the parent is destroyed by request. These handles, one to an object and one to a
    // component on its child, show that the whole subtree goes with it.
    Handle<Recorder> child(engine.FindByName("child")->GetComponent<Recorder>());
    engine.Frame(1.0 / 60);
    // Parent ran its frame step before the killer; nothing after the request.
    Steps steps = Take();
    // The child must be told exactly once, although it is reached only through its parent.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "child.destroyed"), 1);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_EQ(child.Get(), nullptr);
    EXPECT_EQ(engine.FindByName("child"), nullptr);
}

TEST_F(EngineTest, TimeScaleZeroFreezesFixedStepsDeltasAndDelayedDestruction) {
    engine.RegisterScene("A", [this](Engine& e) { Add(e.CreateObject("o"), "o"); });
    engine.LoadSceneNow("A");
    Object* o = engine.FindByName("o");
    Recorder* r = o->GetComponent<Recorder>();
    Handle<Object> handle(o);
    engine.Destroy(o, 0.5f);
    // Set before the first frame, so no scaled time has passed at all and sinceStart can be
    // compared with exactly zero.
    engine.Time().scale = 0;
    // Two seconds of real time, four times the 0.5 s delay. If the delay ran on unscaled time, the
    // object would be gone by now.
    for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(r->fixedSteps, 0);
    EXPECT_EQ(engine.Time().delta, 0.0);
    EXPECT_EQ(engine.Time().sinceStart, 0.0);
    EXPECT_TRUE(handle);
    EXPECT_GT(engine.Time().unscaledDelta, 0.0);
    engine.Time().scale = 1;
    // 29 frames make 0.483 s of scaled time, short of the 0.5 s delay; the thirtieth frame below
    // reaches it. From then on o and r must not be used.
    for (int i = 0; i < 29; ++i) engine.Frame(1.0 / 60);
    EXPECT_TRUE(handle);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(handle);
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
    struct Case {
        float scale;
        int expected;
    };
    // Sixty frames of 1/60 s are one real second, so the scale is also the number of scaled
    // seconds. At scale 1 that gives 50 fixed steps, one every 0.02 s; at 2.5 it gives 2.5 * 50 =
    // 125.
    for (Case c : {Case{1.0f, 50}, Case{2.5f, 125}, Case{0.5f, 25}}) {
        // A new engine for each case, so that sinceStart and any time left over between fixed
        // steps begin at zero.
        Engine local;
        Recorder* r = nullptr;
        local.RegisterScene("A", [&](Engine& e) { r = Add(e.CreateObject("o"), "o"); });
        local.LoadSceneNow("A");
        local.Time().scale = c.scale;
        for (int i = 0; i < 60; ++i) local.Frame(1.0 / 60);
        EXPECT_EQ(r->fixedSteps, c.expected) << "time scale " << c.scale;
        EXPECT_NEAR(local.Time().sinceStart, c.scale, 1e-6);
    }
}

TEST_F(EngineTest, FrameDeltaIsCappedAtAThirdOfASecond) {
    engine.Time().scale = 2;
    engine.Frame(5.0);
    // The cap applies before the scale: 5 s is cut to 1/3 s, then doubled to 2/3 s. Scaling first
    // would give 10 s, cut to 1/3. The unscaled delta keeps the full 5 s.
    EXPECT_NEAR(engine.Time().delta, 2.0 / 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(engine.Time().unscaledDelta, 5.0);
}

TEST_F(EngineTest, TriggerContactOncePerOverlapStartAndAgainAfterReenable) {
    BoxCollider* moving = nullptr;
    engine.RegisterScene("A", [&](Engine& e) {
        Object* a = e.CreateObject("a");
        Add(a, "a");
        moving = a->AddComponent<BoxCollider>();
        Object* b = e.CreateObject("b");
        b->transform.localPosition = {0.5f, 0, 0};
        Add(b, "b");
        b->AddComponent<BoxCollider>();
        Object* far = e.CreateObject("far");
        far->transform.localPosition = {10, 0, 0};
        // Has no recorder of its own, but a wrong contact with it would still show, as
        // "a.trigger:far" or "b.trigger:far".
        far->AddComponent<BoxCollider>();
    });
    engine.LoadSceneNow("A");
    // Goes through Take(), so each call also drops the frame steps and other entries gathered so
    // far.
    auto triggers = [&] {
        Steps out;
        for (auto& s : Take())
            if (s.find("trigger") != std::string::npos) out.push_back(s);
        return out;
    };
    // A 1/60 s frame is shorter than the 0.02 s fixed step, so some frames hold no fixed step;
    // running several makes sure that steps do happen. The overlap lasts throughout, yet each side
    // hears of it once.
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(triggers(), (Steps{"a.trigger:b", "b.trigger:a"}));

    // Disabling a collider ends its contact without a callback, and enabling it again where it
    // stands counts as a new start of the overlap.
    moving->SetEnabled(false);
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
    EXPECT_TRUE(triggers().empty());
    moving->SetEnabled(true);
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(triggers(), (Steps{"a.trigger:b", "b.trigger:a"}));

    // Leaving and entering again is a new contact.
    moving->Owner().transform.localPosition = {5, 0, 0};
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
    moving->Owner().transform.localPosition = {0, 0, 0};
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(triggers(), (Steps{"a.trigger:b", "b.trigger:a"}));
}

TEST_F(EngineTest, ContactsMatchACheckOfEveryPairInSceneOrder) {
    // Boxes on a half-unit grid so many edges touch exactly (touching is no contact), some of
    // zero size, some objects with two boxes, children under scaled parents made out of order.
    // Laid out wide, then tall, so the sweep runs along either axis; without children the
    // colliders' creation order is scene order too.
    uint32_t seed = 7;
    auto next = [&](int n) {
        // A fixed seed makes the layout the same on every run, and unsigned arithmetic wraps
        // without undefined behaviour. The low eight bits are dropped because in a generator of
        // this kind they repeat after short periods. The result lies in 0 to n - 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    struct Case {
        Vec2 spread;
        bool children;
    };
    for (const Case& c : {Case{{4, 0.5f}, true}, Case{{0.5f, 4}, true}, Case{{4, 0.5f}, false}}) {
        const Vec2 spread = c.spread;
        SCOPED_TRACE(::testing::Message() << "spread " << spread.x << " x " << spread.y
                                          << (c.children ? ", children" : ""));
        auto place = [&] {
            // Braces evaluate their items left to right, so x is drawn before y on every compiler.
            // With a spread of 4 the values run from 0 to 78 in steps of 2, with 0.5 from 0 to
            // 9.75 in steps of 0.25.
            return Vec3{next(40) * 0.5f * spread.x, next(40) * 0.5f * spread.y, 0};
        };
        std::vector<Object*> objects;
        // The builder captures locals of this pass by reference, so it is registered anew for each
        // case before the scene is loaded.
        engine.RegisterScene("A", [&](Engine& e) {
            for (int k = 0; k < 300; ++k) {
                // Parents come from the first ten objects, which exist once k is above 10 and are
                // all roots themselves, so the tree is at most two levels deep. A late child of an
                // early parent comes before many older objects in scene order.
                Object* parent = c.children && k > 10 && next(3) == 0
                                     ? objects[static_cast<size_t>(next(10))]
                                     : nullptr;
                Object* o = e.CreateObject("o" + std::to_string(k), parent);
                if (!parent) o->transform.localScale = {1 + next(2) * 0.5f, 1};
                o->transform.localPosition = place();
                // The recorder's label equals the object's name, which lets expected() build its
                // entries from names alone.
                Add(o, o->name);
                for (int n = next(4) == 0 ? 2 : 1; n > 0; --n) {
                    auto* box = o->AddComponent<BoxCollider>();
                    // A draw of 0 gives a box with no width or no height. The offset is -0.5, 0 or
                    // 0.5, so two boxes on one object may lie on top of each other.
                    box->size = {next(5) * spread.x, next(5) * spread.y};
                    box->offset = {next(3) * 0.5f - 0.5f, 0};
                }
                objects.push_back(o);
            }
        });
        engine.LoadSceneNow("A");
        // Gets the start steps out of the way without letting time pass. The set of known overlaps
        // below starts empty, so the first real step has to report all of them as new.
        engine.Frame(0);
        Take();

        // Lives outside the lambda because it carries the overlaps of one step into the next.
        std::set<std::pair<const BoxCollider*, const BoxCollider*>> before;
        auto expected = [&] {
            Steps out;
            const std::vector<BoxCollider*> boxes = engine.FindAll<BoxCollider>();
            std::set<std::pair<const BoxCollider*, const BoxCollider*>> now;
            for (size_t i = 0; i < boxes.size(); ++i) {
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    const Object& a = boxes[i]->Owner();
                    const Object& b = boxes[j]->Owner();
                    // Two boxes on the same object never make a contact with each other.
                    if (&a == &b || !boxes[i]->WorldBox().Overlaps(boxes[j]->WorldBox())) continue;
                    now.insert({boxes[i], boxes[j]});
                    // The pair is already stored in now, so an overlap that goes on stays known
                    // but adds no entry. Pairs are counted by box, not by object: two boxes of one
                    // object over a third box give two contacts.
                    if (before.count({boxes[i], boxes[j]})) continue;
                    out.push_back(a.name + ".trigger:" + b.name);
                    out.push_back(b.name + ".trigger:" + a.name);
                }
            }
            // Replaced rather than added to, so a pair that has come apart is forgotten and
            // reports again when it next overlaps.
            before = now;
            return out;
        };
        auto triggers = [&] {
            Steps out;
            for (auto& s : Take())
                if (s.find("trigger") != std::string::npos) out.push_back(s);
            return out;
        };
        for (int step = 0; step < 3; ++step) {
            // Must be worked out before the frame, from the positions that the step will see, and
            // exactly once per step, since the call also moves before on.
            const Steps want = expected();
            // A frame as long as one fixed step, so each pass compares a single round of contacts.
            engine.Frame(TimeState::kFixedStep);
            // Keeps the comparison below from passing with next to nothing in both lists.
            EXPECT_GT(want.size(), 20u);
            EXPECT_EQ(triggers(), want) << "step " << step;
            // Move a third of the objects for the next step: old overlaps stay silent.
            for (Object* o : objects)
                if (next(3) == 0) o->transform.localPosition = place();
        }
    }
}

TEST_F(EngineTest, FramesAndFindsFollowEveryChangeOfTheTree) {
    // Each change, made between frames, shows at once in the frame steps and in FindAll, which
    // must list what a fresh walk of the tree finds.
    std::map<std::string, Object*> objects;
    engine.RegisterScene("A", [&](Engine& e) {
        for (const char* name : {"a", "b", "c"}) {
            objects[name] = e.CreateObject(name);
            Add(objects[name], name);
        }
        // Created last but placed under the first root, so the expected order is a, a1, b, c and
        // not the order of creation.
        objects["a1"] = e.CreateObject("a1", objects["a"]);
        Add(objects["a1"], "a1");
    });
    engine.LoadSceneNow("A");
    engine.Frame(1.0 / 60);
    auto walk = [&] {
        Steps out;
        // A std::function, since a plain lambda cannot call itself by name.
        std::function<void(const Object&)> visit = [&](const Object& o) {
            if (!o.ActiveSelf() || o.IsDestroyed()) return;
            // An object's own components come before its children. An inactive or destroyed object
            // has already ended the visit above, which leaves out its whole subtree.
            for (const auto& c : o.Components())
                if (auto* r = dynamic_cast<Recorder*>(c.get()); r && r->IsActiveAndEnabled())
                    out.push_back(r->label + ".frame");
            for (const auto& child : o.Children()) visit(*child);
        };
        for (const auto& root : engine.Roots()) visit(*root);
        return out;
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on each other and must stay in this order: a is switched off and on again,
    // and c has to be back at the root before a is copied, or the copy would include it.
    const Change changes[] = {
        {"deactivate a", [&] { objects["a"]->SetActive(false); }},
        {"activate a", [&] { objects["a"]->SetActive(true); }},
        {"move c under a1", [&] { objects["c"]->SetParent(objects["a1"]); }},
        {"c first under a",
         [&] { objects["c"]->SetParent(objects["a"]), objects["c"]->SetSiblingIndex(0); }},
        {"c back to the root", [&] { objects["c"]->SetParent(nullptr); }},
        {"second recorder on b", [&] { Add(objects["b"], "b2"); }},
        {"new object", [&] { Add(engine.CreateObject("d"), "d"); }},
        {"copy of a", [&] { engine.Instantiate(*objects["a"]); }},
        {"destroy b", [&] { engine.Destroy(objects["b"]); }},
        {"destroy a1's recorder", [&] { engine.Destroy(objects["a1"]->GetComponent<Recorder>()); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        // Drops the create, activate and similar steps that the change itself caused.
        Take();
        // Taken before the frame, so a component just added must already have its frame step in
        // the frame that starts it.
        const Steps want = walk();
        engine.Frame(1.0 / 60);
        Steps frames;
        for (auto& step : Take())
            if (step.ends_with(".frame")) frames.push_back(step);
        EXPECT_EQ(frames, want);
        Steps found;
        for (Recorder* r : engine.FindAll<Recorder>())
            if (r->IsActiveAndEnabled()) found.push_back(r->label + ".frame");
        // Walks again instead of reusing want, because the frame has now carried out the pending
        // destruction.
        EXPECT_EQ(found, walk());
    }
}

// Makes a "debris" object with a recorder when it is destroyed.
class Spawner : public Behaviour<Spawner> {
public:
    // Runs in the middle of a teardown and adds a new root object, which the engine must then find
    // and tear down as well.
    void OnDestroyed() override {
        Owner().GetEngine()->CreateObject("debris")->AddComponent<Recorder>("debris");
    }
};

TEST_F(EngineTest, ObjectsMadeWhileASceneIsTornDownAreTornDownToo) {
    const Steps debrisLife{"debris.create", "debris.activate", "debris.deactivate",
                           "debris.destroyed"};
    auto debris = [&] {
        Steps out;
        // rfind with position 0 looks only at the start of the string, so this is a prefix test.
        for (auto& s : Take())
            if (s.rfind("debris.", 0) == 0) out.push_back(s);
        return out;
    };
    engine.RegisterScene("A",
                         [](Engine& e) { e.CreateObject("spawner")->AddComponent<Spawner>(); });
    // An empty scene, so anything left among the roots after the load must come from the old one.
    engine.RegisterScene("B", [](Engine&) {});
    engine.LoadSceneNow("A");
    engine.LoadSceneNow("B");
    EXPECT_EQ(debris(), debrisLife);
    EXPECT_EQ(engine.FindByName("debris"), nullptr);
    EXPECT_TRUE(engine.Roots().empty());

    {
        Engine local;
        // The local engine never runs a frame. Leaving the block destroys it, and its recorders
        // still reach the fixture's journal.
        local.CreateObject("spawner")->AddComponent<Spawner>();
    }
    EXPECT_EQ(debris(), debrisLife) << "an engine going away tears down what its teardown made";
}

// A component whose handles point at its own template and at an outside object.
class Linker : public Behaviour<Linker> {
public:
    Handle<Object> inner;
    Handle<Object> outer;
    Handle<Recorder> innerComponent;
    // Each handle that may point into the template has to be passed on here; one left out would go
    // on pointing at the template's object from inside the copy.
    void RemapRefs(const RefRemap& remap) override {
        remap(inner);
        remap(outer);
        remap(innerComponent);
    }
};

TEST_F(EngineTest, TemplateCopiesRemapInnerReferencesAndKeepOuterOnes) {
    engine.RegisterScene("A", [](Engine&) {});
    engine.LoadSceneNow("A");
    Object* outside = engine.CreateObject("outside");
    Object* proto = engine.CreateTemplate("Car");
    proto->tag = "Enemy";
    // A child created under a template belongs to the template, so its recorder stays silent too.
    Object* color = engine.CreateObject("Color", proto);
    color->transform.localPosition = {0, 1, 0};
    Recorder* rec = Add(color, "color");
    auto* link = proto->AddComponent<Linker>();
    link->inner = Handle<Object>(color);
    link->outer = Handle<Object>(outside);
    link->innerComponent = Handle<Recorder>(rec);
    EXPECT_TRUE(Take().empty()) << "templates get no callbacks";

    Object* copy = engine.Instantiate(*proto, Vec3{3, 4, 0});
    EXPECT_EQ(Take(), (Steps{"color.create", "color.activate"}));
    auto* copied = copy->GetComponent<Linker>();
    Object* copiedColor = copy->FindChild("Color");
    ASSERT_NE(copiedColor, nullptr);
    EXPECT_NE(copiedColor, color);
    EXPECT_EQ(copied->inner.Get(), copiedColor);
    EXPECT_EQ(copied->innerComponent.Get(), copiedColor->GetComponent<Recorder>());
    EXPECT_EQ(copied->outer.Get(), outside);
    EXPECT_EQ(copy->tag, "Enemy");
    EXPECT_EQ(copiedColor->GetComponent<Recorder>()->label, "color");
    // The copy stands at y = 4 and Color keeps its local y of 1, which makes 5.
    EXPECT_FLOAT_EQ(copiedColor->transform.Position().y, 5.0f);
    // The template itself is unchanged and still not in the scene.
    EXPECT_EQ(link->inner.Get(), color);
    EXPECT_EQ(engine.FindByName("Car"), copy);
}

TEST_F(EngineTest, ReparentingKeepsWorldPositionByDefault) {
    Object* a = engine.CreateObject("a");
    a->transform.localPosition = {10, 0, 0};
    a->transform.localRotation = 90;
    a->transform.localScale = {2, 2};
    Object* b = engine.CreateObject("b");
    b->transform.localPosition = {1, 2, 0};
    // The parent is moved, turned and scaled, so the local values have to be worked out anew to
    // leave b at (1, 2).
    b->SetParent(a);
    Vec3 p = b->transform.Position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    Object* c = engine.CreateObject("c");
    c->transform.localPosition = {1, 0, 0};
    // With false the local values stay and the place changes: (1, 0) is scaled by 2 to (2, 0),
    // turned by 90 degrees to (0, 2) and moved by 10 to (10, 2).
    c->SetParent(a, false);
    p = c->transform.Position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_EQ(a->FindChild("c"), c);

    // Moved under a destroyed object, an object and its children stop at once and go with it.
    Object* d = engine.CreateObject("d");
    Recorder* below = Add(engine.CreateObject("below", d), "below");
    Handle<Object> handle(d);
    engine.Destroy(a);
    // a is marked as destroyed but still exists until the next frame, so it can still be given as
    // a parent.
    d->SetParent(a);
    EXPECT_FALSE(below->IsActiveAndEnabled());
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(handle);
}

TEST_F(EngineTest, WorldRotationCosineAndSineFollowEveryTurnUpTheChain) {
    // Kept pairs must never go stale: each row turns the chain and finds the leaf's position
    // (which turns by the local pairs, as contacts do), then each must give what rotating by
    // its Rotation() gives.
    Object* root = engine.CreateObject("root");
    Object* mid = engine.CreateObject("mid", root);
    Object* leaf = engine.CreateObject("leaf", mid);
    struct Row {
        float root, mid, leaf;
    };
    // The rows run in order on the same chain, since a stale pair shows only after a change. The
    // steps between 0 and -0.0 matter: the two compare equal, so a check with == would miss the
    // change although the sine differs in sign.
    const Row rows[] = {{0, 0, 0},      {180, 0, 0},   {12.5f, 0, 0}, {12.5f, -0.0f, 0},
                        {12.5f, 30, 0}, {-0.0f, 0, 0}, {90, 0, -90},  {90, 0, 45}};
    // Compares the exact bits, because == on floats would accept 0.0 for -0.0.
    auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.root << " " << row.mid << " " << row.leaf);
        root->transform.localRotation = row.root;
        mid->transform.localRotation = row.mid;
        leaf->transform.localRotation = row.leaf;
        (void)leaf->transform.Position();
        for (const Object* o : {root, mid, leaf}) {
            const Affine2 want = Affine2::Rotate(o->transform.Rotation());
            const Vec2 got = o->transform.RotationCosSin();
            EXPECT_EQ(bits(got.x), bits(want.a)) << o->name;
            EXPECT_EQ(bits(got.y), bits(want.b)) << o->name;
        }
    }
}

TEST_F(EngineTest, FindingByTypeNameTagAndChild) {
    Object* lanes = engine.CreateObject("Lanes");
    Object* lane0 = engine.CreateObject("Lane0", lanes);
    Object* lane1 = engine.CreateObject("Lane1", lanes);
    lane1->SetActive(false);
    lane0->tag = lane1->tag = "Lane";
    Add(lane0, "l0");
    Add(lane1, "l1");
    EXPECT_EQ(engine.FindAll<Recorder>().size(), 1u);
    EXPECT_EQ(engine.Find<Recorder>()->label, "l0");
    EXPECT_EQ(engine.FindByName("Lane1"), nullptr) << "inactive objects are not found by name";
    EXPECT_EQ(lanes->FindChild("Lane1"), lane1) << "children are found even when inactive";
    EXPECT_EQ(engine.FindAllByTag("Lane").size(), 1u);
    // With true the search includes inactive children, so both recorders count, against the one
    // that FindAll gives.
    EXPECT_EQ(lanes->GetComponentsInChildren<Recorder>(true).size(), 2u);

    // No frame follows, so the objects are only marked here; searches must leave them out from
    // that moment.
    engine.Destroy(lanes);
    EXPECT_EQ(engine.Find<Recorder>(), nullptr) << "a destroyed subtree is not found";
    EXPECT_TRUE(engine.FindAll<Recorder>().empty());
}

}  // namespace
