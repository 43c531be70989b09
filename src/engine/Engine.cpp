/*
 * Owns the tree of live objects and drives their components through each frame. New components
 * wait in a start queue while activation gives them their create and activate steps; frame passes
 * then run over per-step lists that are rebuilt only when the tree revision has moved. Destruction
 * is split in two: objects and components are flagged at once, and their teardown runs near the
 * end of the frame, before any requested scene load. While a scene builder runs, activation is
 * held back until the whole scene exists.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

#include "engine/Ads.h"
#include "engine/BoxCollider.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
// Returned by reference so that the constructor, destructor and Frame can assign the pointer
// through it.
Engine*& CurrentSlot() {
    static Engine* current = nullptr;
    return current;
}
// Slack for comparing sums of doubles. A total that rounding left a hair below its target still
// counts as reached, instead of waiting another frame.
constexpr double kEpsilon = 1e-9;
}  // namespace

// Engines nest: each remembers the one that was current before it and puts it back when destroyed,
// so they must be destroyed in the reverse order of their creation.
Engine::Engine() : ui_(std::make_unique<UISystem>()) {
    previous_ = CurrentSlot();
    CurrentSlot() = this;
    time_.localClock = DeviceClockNow();
}

Engine::~Engine() {
    // Tear the scene down while this engine is still current, so OnDestroyed can find things.
    CurrentSlot() = this;
    // A teardown step may create objects or move one to the root; those are torn down too.
    while (!roots_.empty()) {
        std::vector<std::shared_ptr<Object>> old;
        // Taken out of roots_ first, because a teardown step that adds a root would otherwise grow
        // the vector this loop is walking.
        old.swap(roots_);
        for (auto& root : old) TearDown(*root);
    }
    // Templates are just released, without the deactivate and destroy steps that TearDown calls.
    templates_.clear();
    CurrentSlot() = previous_;
}

Engine* Engine::Current() {
    return CurrentSlot();
}

// --- Objects ---

Object* Engine::CreateObject(std::string name, Object* parent) {
    auto object = std::make_shared<Object>(std::move(name));
    object->engine_ = this;
    TreeChanged();
    if (parent) {
        object->parent_ = parent;
        // A child takes on its parent's state: under a template it belongs to the template, and
        // under a destroyed parent it counts as destroyed from the start and goes when the parent
        // is torn down.
        object->template_ = parent->template_;
        object->live_ = parent->live_;
        object->destroyed_ = parent->destroyed_;
        parent->children_.push_back(object);
    } else {
        object->live_ = true;
        roots_.push_back(object);
    }
    // The tree keeps ownership; the caller gets a plain pointer.
    return object.get();
}

Object* Engine::CreateTemplate(std::string name) {
    auto object = std::make_shared<Object>(std::move(name));
    object->engine_ = this;
    object->template_ = true;
    templates_.push_back(object);
    return object.get();
}

// Copies depth first, an object before its children, and notes each source and its copy in remap.
// References are not fixed here, since a component may refer to an object that is copied later.
// The copies come out neither live nor marked as templates, whatever the source was; Instantiate
// does the rest.
std::shared_ptr<Object> Engine::CopyTree(const Object& source, RefRemap& remap,
                                         std::vector<Component*>& copies) {
    auto copy = std::make_shared<Object>(source.name);
    copy->engine_ = this;
    copy->tag = source.tag;
    copy->active_ = source.active_;
    copy->transform.localPosition = source.transform.localPosition;
    copy->transform.localRotation = source.transform.localRotation;
    copy->transform.localScale = source.transform.localScale;
    remap.Add(&source, copy);
    for (const auto& c : source.components_) {
        if (c->destroyed_) continue;
        std::shared_ptr<Component> cc = c->Clone();
        cc->owner_ = copy.get();
        // Cached as a bit mask, from which RefreshLists sorts the component into the step lists.
        cc->steps_ = cc->OverriddenSteps();
        remap.Add(c.get(), cc);
        copies.push_back(cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : source.children_) {
        auto childCopy = CopyTree(*child, remap, copies);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

Object* Engine::Instantiate(const Object& source, Object* parent) {
    RefRemap remap;
    std::vector<Component*> copies;
    std::shared_ptr<Object> copy = CopyTree(source, remap, copies);
    // Runs only once the whole tree is copied, so that remap knows every object and component a
    // reference inside the tree can point to.
    for (Component* c : copies) c->RemapRefs(remap);

    // Mark the copy live and hang it into the scene.
    std::vector<Object*> stack{copy.get()};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->live_ = true;
        for (auto& child : o->children_) stack.push_back(child.get());
    }
    TreeChanged();
    if (parent) {
        copy->parent_ = parent;
        copy->destroyed_ = parent->destroyed_;
        parent->children_.push_back(copy);
    } else {
        roots_.push_back(copy);
    }
    // Queued whether or not the copy is active; RunPendingStarts keeps inactive ones waiting.
    for (Component* c : copies) pendingStart_.push_back(c->weak_from_this());
    // Comes last, so that create steps find the copy complete, remapped and in its place in the
    // tree. During a scene build PerformSceneLoad activates it later.
    if (!building_ && copy->ActiveInHierarchy()) ActivateTree(*copy);
    return copy.get();
}

Object* Engine::Instantiate(const Object& source, Vec3 worldPosition, Object* parent) {
    // Outside a scene build, an active copy has already run its create and activate steps when the
    // position is set, so only its start step and later ones see worldPosition.
    Object* copy = Instantiate(source, parent);
    copy->transform.SetPosition(worldPosition);
    return copy;
}

// Flags the whole subtree at once but calls no steps; those wait for TearDown.
void Engine::MarkDestroyed(Object& object) {
    TreeChanged();
    object.destroyed_ = true;
    for (auto& child : object.children_) MarkDestroyed(*child);
}

void Engine::Destroy(Object* object, float delaySeconds) {
    // Null and repeated calls are ignored, so an object is queued for teardown here at most once.
    if (!object || object->destroyed_) return;
    if (object->template_) {
        Log::Warning("Destroying a template object is not allowed: " + object->name);
        return;
    }
    // Until it is due the object carries no mark and works as usual. The delay runs on scaled
    // time: asked for at 10 with a delay of 2 it is due at 12, and it does not come closer while
    // the time scale is 0.
    if (delaySeconds > 0) {
        delayed_.push_back({object->weak_from_this(), time_.sinceStart + delaySeconds});
        return;
    }
    MarkDestroyed(*object);
    destroyQueue_.push_back(object->weak_from_this());
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    // The component stays in its owner's list until ApplyDestruction, so loops over that list must
    // check this flag.
    component->destroyed_ = true;
    componentDestroyQueue_.push_back(component->weak_from_this());
}

void Engine::SurviveLoads(Object* object) {
    if (!object) return;
    // Scene loads look at the flag on roots only, so a child has to become a root to be kept. Its
    // own children stay with it.
    if (object->parent_) object->SetParent(nullptr, true);
    object->survives_ = true;
}

// Takes the object out of whichever list owns it. That may drop the last owning pointer, and
// parent_ is written afterwards, so the caller must hold a shared_ptr of its own.
void Engine::Detach(Object& object) {
    TreeChanged();
    auto remove = [&](std::vector<std::shared_ptr<Object>>& list) {
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const auto& o) { return o.get() == &object; });
        if (it != list.end()) list.erase(it);
    };
    if (object.parent_)
        remove(object.parent_->children_);
    else if (object.template_)
        remove(templates_);
    else
        remove(roots_);
    object.parent_ = nullptr;
}

// Puts a detached object back as a root, at the end of its list and so last in scene order.
void Engine::Reattach(std::shared_ptr<Object> root) {
    TreeChanged();
    if (root->template_)
        templates_.push_back(std::move(root));
    else
        roots_.push_back(std::move(root));
}

Object* Engine::FindByName(std::string_view name) {
    RefreshLists();
    // Inactive objects are not found. When several share the name, the first in scene order wins.
    for (Object* o : activeObjects_)
        if (o->name == name) return o;
    return nullptr;
}

std::vector<Object*> Engine::FindAllByTag(std::string_view tag) {
    RefreshLists();
    std::vector<Object*> out;
    for (Object* o : activeObjects_)
        if (o->tag == tag) out.push_back(o);
    return out;
}

// --- Activation and the creation step ---

void Engine::OnComponentAttached(Component& c) {
    pendingStart_.push_back(c.weak_from_this());
    if (!building_ && c.owner_->ActiveInHierarchy() && !c.owner_->destroyed_) ActivateComponent(c);
}

// OnCreate runs once in a component's life, even when it is disabled; OnActivate runs each time it
// becomes active. Both flags are set before the call, so a step that leads back here does not run
// twice. The second condition is tested after OnCreate because that step may disable or destroy
// the component or switch its object off.
void Engine::ActivateComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
    }
    if (c.enabled_ && !c.activeCalled_ && !c.destroyed_ && c.owner_->ActiveInHierarchy()) {
        c.activeCalled_ = true;
        c.OnActivate();
    }
}

void Engine::ActivateTree(Object& object) {
    if (!object.active_) return;
    // Copies, because a step may add components or children.
    auto components = object.components_;
    for (auto& c : components) {
        // A component's step may switch the object or a parent off, and the components after it
        // must then not be activated.
        if (!object.ActiveInHierarchy()) return;
        ActivateComponent(*c);
    }
    auto children = object.children_;
    // A child that an earlier step moved elsewhere is left out.
    for (auto& child : children)
        if (child->parent_ == &object) ActivateTree(*child);
}

void Engine::DeactivateTree(Object& object) {
    auto components = object.components_;
    for (auto& c : components) {
        // Only components whose OnActivate was called get OnDeactivate, which keeps the two calls
        // paired.
        if (c->activeCalled_) {
            c->activeCalled_ = false;
            c->OnDeactivate();
        }
    }
    auto children = object.children_;
    // A child that is itself switched off is skipped, as its subtree was not active through this
    // object.
    for (auto& child : children)
        if (child->active_ && child->parent_ == &object) DeactivateTree(*child);
}

void Engine::OnActivationChanged(Object& object, bool nowActive) {
    if (building_ || object.template_) return;
    if (nowActive)
        ActivateTree(object);
    else
        DeactivateTree(object);
}

void Engine::OnEnabledChanged(Component& c) {
    // Counted even during a build or under an inactive parent, because RunPendingStarts relies on
    // it to notice that a waiting component may have become ready.
    ++enabledRevision_;
    if (building_ || !c.owner_->ActiveInHierarchy()) return;
    if (c.enabled_) {
        ActivateComponent(c);
    } else if (c.activeCalled_) {
        c.activeCalled_ = false;
        c.OnDeactivate();
    }
}

// --- Scenes ---

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    scenes_[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
    return scenes_.count(name) > 0;
}

std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> out;
    for (const auto& [name, builder] : scenes_) out.push_back(name);
    return out;
}

bool Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene not found: " + name);
        return false;
    }
    // Only noted here; Frame performs the load after destruction. A later request in the same
    // frame replaces this one.
    pendingScene_ = name;
    return true;
}

bool Engine::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene not found: " + name);
        return false;
    }
    // Loads before returning. A request made through LoadScene stays pending and is still carried
    // out at the end of the next frame.
    PerformSceneLoad(name);
    return true;
}

void Engine::PerformSceneLoad(const std::string& name) {
    // Everything that does not survive goes, in scene order, and so does whatever a teardown
    // step creates meanwhile.
    std::vector<std::shared_ptr<Object>> kept;
    while (!roots_.empty()) {
        std::vector<std::shared_ptr<Object>> old;
        old.swap(roots_);
        for (auto& root : old) {
            // A surviving root that was destroyed this frame is torn down with the rest.
            if (root->survives_ && !root->destroyed_)
                kept.push_back(root);
            else
                TearDown(*root);
        }
    }
    roots_ = std::move(kept);
    TreeChanged();
    templates_.clear();
    destroyQueue_.clear();
    // Survivors come first, so whatever the builder adds as roots starts at this index.
    const size_t firstNew = roots_.size();

    activeScene_ = name;
    time_.sinceLoad = 0;
    Trace::Write("scene", {{"scene", name}});
    // Holds back activation while the builder runs, so no create step sees a half-built scene.
    building_ = true;
    scenes_.at(name)(*this);
    building_ = false;

    // Creation steps of the new scene, then its starts run at the next frame's beginning.
    std::vector<std::shared_ptr<Object>> created(roots_.begin() + static_cast<long>(firstNew),
                                                 roots_.end());
    // Walks a copy, since activation may add or move roots. Roots created by these steps are
    // activated as they are made, because building_ is already false.
    for (auto& root : created)
        if (root->active_ && !root->destroyed_) ActivateTree(*root);
    ui_->OnSceneLoaded();
}

// --- Frame ---

void Engine::RefreshLists() const {
    // Walked again only after the tree changed; a frame's passes and finds otherwise share one
    // walk. Each step's list keeps scene order, so the calls come in the order a pass over every
    // component would make them.
    if (listsRevision_ == treeRevision_) return;
    activeObjects_.clear();
    active_.clear();
    for (auto& list : stepLists_) list.clear();
    VisitActive([&](Object& o) {
        activeObjects_.push_back(&o);
        for (const auto& c : o.components_) {
            active_.push_back(c.get());
            // Visits each set bit once: for steps 0b101 it files the component under list 0,
            // clears that bit, files it under list 2 and stops.
            for (unsigned steps = c->steps_; steps != 0; steps &= steps - 1)
                stepLists_[static_cast<size_t>(std::countr_zero(steps))].push_back(c.get());
        }
        return true;
    });
    listsRevision_ = treeRevision_;
}

const std::vector<Component*>& Engine::ActiveComponents() const {
    RefreshLists();
    return active_;
}

// Copies the list of one step, whose mask must have exactly one bit set. Callers loop over the
// copy because a step may change the tree and cause the original to be rebuilt. The returned
// revision goes to IsLive with each component, tying the check to the tree as it was when copied.
uint64_t Engine::CopyStepList(unsigned step, std::vector<Component*>& out) const {
    RefreshLists();
    const auto& list = stepLists_[static_cast<size_t>(std::countr_zero(step))];
    out.assign(list.begin(), list.end());
    return treeRevision_;
}

void Engine::RunPendingStarts() {
    // A waiting component becomes ready only through a change of the tree or of an enabled flag;
    // without one, those still waiting are not looked at again.
    if (startsTreeRevision_ == treeRevision_ && startsEnabledRevision_ == enabledRevision_) return;
    // Recorded before any start runs, so that a change made by an OnStart moves the revisions on
    // and brings the queue up again next frame.
    startsTreeRevision_ = treeRevision_;
    startsEnabledRevision_ = enabledRevision_;
    // The two lists trade places each frame, so components that keep waiting cost no allocation.
    std::vector<std::weak_ptr<Component>>& pending = pendingScratch_;
    std::vector<std::shared_ptr<Component>>& ready = readyScratch_;
    pending.clear();
    // pendingStart_ is empty from here on. It collects those still waiting and whatever the start
    // steps add, which is looked at next frame at the earliest.
    pending.swap(pendingStart_);
    ready.clear();
    for (auto& weak : pending) {
        auto c = weak.lock();
        if (!c || c->started_ || c->destroyed_) continue;
        if (c->created_ && c->IsActiveAndEnabled())
            ready.push_back(std::move(c));
        else
            pendingStart_.push_back(std::move(weak));
    }
    // Lower priorities start first and equal ones keep their queue order: 0, -10, 0 runs the -10
    // first, then the two zeros as they were queued.
    std::stable_sort(ready.begin(), ready.end(), [](const auto& a, const auto& b) {
        return a->StartPriority() < b->StartPriority();
    });
    for (auto& c : ready) {
        if (c->started_) continue;
        // Checked again because an earlier OnStart in this loop may have disabled this component
        // or switched off its object.
        if (!c->IsActiveAndEnabled()) {
            pendingStart_.push_back(c);
            continue;
        }
        c->started_ = true;
        c->OnStart();
    }
    ready.clear();
    pending.clear();
}

void Engine::RunFixedStep() {
    // Until the end of the step, delta is the fixed step, for trigger contacts as well; afterwards
    // it goes back to the frame's own value.
    time_.inFixedStep = true;
    time_.delta = TimeState::kFixedStep;
    const uint64_t revision = CopyStepList(Steps::kFixedStep, scratch_);
    // By index: a step may run another pass that refills the scratch list.
    for (size_t i = 0; i < scratch_.size(); ++i)
        if (Component* c = scratch_[i]; c->started_ && IsLive(*c, revision)) c->OnFixedStep();
    CheckContacts();
    time_.inFixedStep = false;
    time_.delta = time_.frameDelta;
}

void Engine::CheckContacts() {
    // The search with dynamic_cast is repeated only after the tree changed.
    if (boxesRevision_ != treeRevision_) {
        allColliders_.clear();
        for (Component* c : ActiveComponents())
            if (auto* box = dynamic_cast<BoxCollider*>(c)) allColliders_.push_back(box);
        boxesRevision_ = treeRevision_;
    }
    // Filtered on each step, because disabling or destroying a component does not move the tree
    // revision.
    colliders_.clear();
    for (BoxCollider* box : allColliders_)
        if (IsLive(*box, boxesRevision_)) colliders_.push_back(box);
    const auto& contacts = contacts_.Step(colliders_);

    // Hold the objects alive while contacts run: a contact may destroy either side.
    for (const auto& [a, b] : contacts) {
        auto holdA = a->shared_from_this();
        auto holdB = b->shared_from_this();
        auto deliver = [](BoxCollider& self, BoxCollider& other) {
            auto components = self.Owner().Components();
            // Every active component on the object hears of the contact, not only the collider. If
            // a step has removed the other collider from its owner, the rest are not called.
            for (auto& c : components)
                if (c->IsActiveAndEnabled() && other.HasOwner()) c->OnTrigger(other);
        };
        deliver(*a, *b);
        deliver(*b, *a);
    }
}

// Runs all deactivate steps of an object, then all its destroy steps, then the children, so a
// parent's steps can still reach its children intact. Clearing each flag before its call keeps a
// step from running twice. The object is not taken out of its parent's list; callers see to that.
void Engine::TearDown(Object& object) {
    auto components = object.components_;
    for (auto& c : components) {
        if (c->activeCalled_) {
            c->activeCalled_ = false;
            c->OnDeactivate();
        }
    }
    for (auto& c : components) {
        if (c->created_) {
            c->created_ = false;
            c->OnDestroyed();
        }
        c->destroyed_ = true;
    }
    auto children = object.children_;
    for (auto& child : children) TearDown(*child);
    object.destroyed_ = true;
    object.live_ = false;
    TreeChanged();
}

void Engine::ApplyDestruction() {
    // Components first, then objects; each may queue more, which wait for the next frame.
    std::vector<std::weak_ptr<Component>> components;
    components.swap(componentDestroyQueue_);
    for (auto& weak : components) {
        auto c = weak.lock();
        // No owner means it was already removed.
        if (!c || !c->owner_) continue;
        if (c->activeCalled_) {
            c->activeCalled_ = false;
            c->OnDeactivate();
        }
        // Runs while the component still has its owner and its place in the list; both are taken
        // away below.
        if (c->created_) c->OnDestroyed();
        auto& list = c->owner_->components_;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
        TreeChanged();
        c->owner_ = nullptr;
    }

    for (size_t i = 0; i < delayed_.size();) {
        if (time_.sinceStart + kEpsilon >= delayed_[i].due) {
            if (auto o = delayed_[i].object.lock(); o && !o->destroyed_) {
                MarkDestroyed(*o);
                // The queue is taken over only after this loop, so an object that falls due now is
                // torn down in this same frame.
                destroyQueue_.push_back(o);
            }
            // The next entry moves into slot i, so i stays put.
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }

    std::vector<std::weak_ptr<Object>> objects;
    objects.swap(destroyQueue_);
    for (auto& weak : objects) {
        auto o = weak.lock();
        // An object whose parent was torn down earlier in this loop is no longer live and has had
        // its steps.
        if (!o || !o->live_) continue;
        // Before Detach, so the steps still find the object under its parent.
        TearDown(*o);
        Detach(*o);
    }
}

void Engine::Frame(double realSeconds) {
    CurrentSlot() = this;
    time_.unscaledDelta = realSeconds;
    // The local clock follows real time, neither capped nor scaled.
    time_.localClock = time_.localClock.AddSeconds(realSeconds);
    // Limits how much time one long stall can add, and with it the number of fixed steps run to
    // catch up.
    const double capped = std::min(realSeconds, TimeState::kMaxFrame);
    time_.frameDelta = capped * time_.scale;
    time_.delta = time_.frameDelta;
    time_.sinceStart += time_.frameDelta;
    time_.sinceLoad += time_.frameDelta;
    ++time_.frameCount;

    // 1. Input.
    input_.BeginFrame(pointerEvents_);
    Ads::Pump();
    // 2. Start steps.
    RunPendingStarts();
    // 3. Fixed steps.
    if (time_.scale > 0) {
        time_.fixedAccumulator += time_.frameDelta;
        while (time_.fixedAccumulator + kEpsilon >= TimeState::kFixedStep) {
            // What is left over carries into the next frame. If the fixed step were 0.02 s, a
            // frame of 0.05 s would run two steps and keep 0.01 s.
            time_.fixedAccumulator -= TimeState::kFixedStep;
            RunFixedStep();
        }
    }
    // 4. Pointer events, then frame steps.
    ui_->Dispatch(*this, pointerEvents_);
    // Cleared only now, since both the input at the top of the frame and the dispatch above read
    // these events.
    pointerEvents_.clear();
    uint64_t revision = CopyStepList(Steps::kFrame, scratch_);
    for (size_t i = 0; i < scratch_.size(); ++i)
        if (Component* c = scratch_[i]; c->started_ && IsLive(*c, revision)) c->OnFrame();
    // Keys on buttons after the frame steps, so that a key a component reads this frame sees
    // the screen it was pressed on.
    ui_->Navigate(*this);
    // 5. Animation, then audio bookkeeping, both over the components there before animation.
    revision = CopyStepList(Steps::kAnimation, scratch_);
    // Taken before the animation steps run, so a component they add gets no audio step this frame.
    CopyStepList(Steps::kAudio, audioScratch_);
    for (size_t i = 0; i < scratch_.size(); ++i)
        if (Component* c = scratch_[i]; IsLive(*c, revision)) c->OnAnimationStep();
    // Asks only that the component was created and not destroyed, so one that was disabled during
    // animation still gets its audio step.
    for (size_t i = 0; i < audioScratch_.size(); ++i)
        if (Component* c = audioScratch_[i]; c->created_ && !c->destroyed_) c->OnAudioStep();
    // 6. Destruction, then a requested scene load.
    ApplyDestruction();
    if (!pendingScene_.empty()) {
        std::string name;
        // Emptied before loading, so a LoadScene call made by the new scene's own steps is kept
        // for the next frame.
        name.swap(pendingScene_);
        PerformSceneLoad(name);
    }
    // 7. Render and present.
    if (renderHook_) renderHook_();
}

void Engine::AppPause(bool paused) {
    // The device clock may have moved any amount while the application was away.
    if (!paused && !time_.localClockSet) time_.localClock = DeviceClockNow();
    // Its own copy: a pause may come from inside a frame's pass.
    std::vector<Component*> list;
    // There is no check for started_ here, so a component still waiting for its start step is told
    // of the pause too.
    const uint64_t revision = CopyStepList(Steps::kAppPause, list);
    for (Component* c : list)
        if (IsLive(*c, revision)) c->OnAppPause(paused);
}

// --- Facades ---

Object* FindByName(std::string_view name) {
    // These free functions forward to the current engine without a null check, so they may be
    // called only while an engine exists.
    return Engine::Current()->FindByName(name);
}
std::vector<Object*> FindAllByTag(std::string_view tag) {
    return Engine::Current()->FindAllByTag(tag);
}
Object* Instantiate(const Object& source, Object* parent) {
    return Engine::Current()->Instantiate(source, parent);
}
Object* Instantiate(const Object& source, Vec3 worldPosition, Object* parent) {
    return Engine::Current()->Instantiate(source, worldPosition, parent);
}
void Destroy(Object* object, float delaySeconds) {
    Engine::Current()->Destroy(object, delaySeconds);
}
void Destroy(Component* component) {
    Engine::Current()->Destroy(component);
}
void SurviveLoads(Object* object) {
    Engine::Current()->SurviveLoads(object);
}
bool LoadScene(const std::string& name) {
    return Engine::Current()->LoadScene(name);
}
const std::string& ActiveSceneName() {
    return Engine::Current()->ActiveSceneName();
}

}  // namespace engine
