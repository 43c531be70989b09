#pragma once
// The engine context: the loaded scene, the scene registry, the frame loop and the time model.
// One engine runs at a time; game code reaches it through Engine::Current() and the facades
// (Time, Input, Find...).
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Contacts.h"
#include "engine/Input.h"
#include "engine/Mixer.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace engine {

class UISystem;

using SceneBuilder = std::function<void(Engine&)>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine: the most recently constructed one still alive.
    static Engine* Current();

    // --- Objects ---
    // A new object in the loaded scene (a root unless a parent is given). Inside a scene builder
    // the callbacks wait until the scene is complete; at run time components added to an active
    // object get their creation step at once.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // A stored prototype for Instantiate: never active, never gets callbacks, lives until the next
    // scene load.
    Object* CreateTemplate(std::string name);
    // Deep copy of `source` (a template or a live object) with every component; handles that point
    // inside it are remapped to the copies. The copy keeps the source's local transform.
    Object* Instantiate(const Object& source, Object* parent = nullptr);
    Object* Instantiate(const Object& source, Vec3 worldPosition, Object* parent = nullptr);
    // Deferred to the end of the frame; the object stops getting callbacks at once.
    void Destroy(Object* object, float delaySeconds = 0);
    void Destroy(Component* component);
    // The object becomes a root that no scene load destroys.
    void SurviveLoads(Object* object);
    const std::vector<std::shared_ptr<Object>>& Roots() const { return roots_; }
    // The stored prototypes of the loaded scene (CreateTemplate).
    const std::vector<std::shared_ptr<Object>>& Templates() const { return templates_; }

    // --- Finding (active objects of the loaded scenes, in scene order; destroyed ones are gone
    // at once) ---
    template <class T>
    T* Find() const {
        for (Component* c : ActiveComponents())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (Component* c : ActiveComponents())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    Object* FindByName(std::string_view name);
    std::vector<Object*> FindAllByTag(std::string_view tag);

    // --- Scenes ---
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    std::vector<std::string> SceneNames() const;
    // Loads at the end of the current frame. An unknown name is logged and ignored.
    bool LoadScene(const std::string& name);
    // Loads at once (before the first frame, and in tests).
    bool LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_; }
    bool IsBuildingScene() const { return building_; }

    // --- Frame ---
    // Runs one frame of `realSeconds` of real time.
    void Frame(double realSeconds);
    void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    void AppPause(bool paused);
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    TimeState& Time() { return time_; }
    const TimeState& Time() const { return time_; }
    InputState& Input() { return input_; }
    UISystem& UI() { return *ui_; }
    Mixer& Audio() { return mixer_; }

    // Engine-internal, called by Object and Component.
    void OnComponentAttached(Component& component);
    void OnActivationChanged(Object& object, bool nowActive);
    void OnEnabledChanged(Component& component);
    uint64_t NextSerial() { return ++serial_; }
    // Objects or components were added, removed, moved, (de)activated or destroyed.
    void TreeChanged() { ++treeRevision_; }
    void Detach(Object& object);
    void Reattach(std::shared_ptr<Object> root);

private:
    void ActivateTree(Object& object);
    void DeactivateTree(Object& object);
    void ActivateComponent(Component& c);
    void RunPendingStarts();
    void RunFixedStep();
    void CheckContacts();
    // Components of active, undestroyed objects in scene order, kept until the tree changes.
    const std::vector<Component*>& ActiveComponents() const;
    // Walks the tree again if it changed since the lists were made.
    void RefreshLists() const;
    // Copies the list of one of Steps for a pass (a step may change the tree while it runs) and
    // returns the tree's revision at that moment.
    uint64_t CopyStepList(unsigned step, std::vector<Component*>& out) const;
    // IsActiveAndEnabled for a component of a list copied at `revision`: while the tree has not
    // changed since, its object is known to be active and undestroyed.
    bool IsLive(const Component& c, uint64_t revision) const {
        return revision == treeRevision_ ? c.enabled_ && !c.destroyed_ : c.IsActiveAndEnabled();
    }
    // Active, undestroyed objects in scene order (depth first); `visit` returns false to stop.
    template <class F>
    void VisitActive(F visit) const {
        std::vector<Object*>& stack = visitStack_;
        stack.clear();
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            if (!o->active_ || o->destroyed_) continue;
            if (!visit(*o)) return;
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
                stack.push_back(it->get());
        }
    }
    void ApplyDestruction();
    void TearDown(Object& object);
    void PerformSceneLoad(const std::string& name);
    std::shared_ptr<Object> CopyTree(const Object& source, RefRemap& remap,
                                     std::vector<Component*>& copies);
    void MarkDestroyed(Object& object);

    std::vector<std::shared_ptr<Object>> roots_;
    std::vector<std::shared_ptr<Object>> templates_;
    std::vector<std::weak_ptr<Component>> pendingStart_;
    std::vector<std::weak_ptr<Component>> pendingScratch_;  // reused by RunPendingStarts
    std::vector<std::shared_ptr<Component>> readyScratch_;
    std::vector<std::weak_ptr<Object>> destroyQueue_;
    std::vector<std::weak_ptr<Component>> componentDestroyQueue_;
    struct Delayed {
        std::weak_ptr<Object> object;
        double due;
    };
    std::vector<Delayed> delayed_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    bool building_ = false;
    bool quitRequested_ = false;
    uint64_t serial_ = 0;

    TimeState time_;
    InputState input_;
    Mixer mixer_;
    std::vector<InputEvent> pointerEvents_;
    std::unique_ptr<UISystem> ui_;
    std::vector<Component*> scratch_, audioScratch_;
    mutable std::vector<Object*> visitStack_;  // reused: a steady frame allocates nothing
    uint64_t treeRevision_ = 1;
    uint64_t enabledRevision_ = 0;  // counts enabled flags changed on live components
    // The tree and enabled revisions the waiting start steps were last looked at with.
    uint64_t startsTreeRevision_ = 0, startsEnabledRevision_ = 0;
    mutable uint64_t listsRevision_ = 0, boxesRevision_ = 0;
    // Made by one walk of the tree: active, undestroyed objects, their components, and for each
    // of Steps (by bit index) the components that override it, all in scene order.
    mutable std::vector<Object*> activeObjects_;
    mutable std::vector<Component*> active_;
    static constexpr int kStepCount = 5;
    static_assert(Steps::kAll == (1u << kStepCount) - 1, "one list per bit of Steps");
    mutable std::array<std::vector<Component*>, kStepCount> stepLists_;
    std::vector<BoxCollider*> allColliders_;  // in active_, enabled or not
    std::vector<BoxCollider*> colliders_;     // live ones, this step
    Contacts contacts_;
    std::function<void()> renderHook_;
    Engine* previous_ = nullptr;
};

// Facades for game code over Engine::Current().
template <class T>
T* Find() {
    return Engine::Current()->Find<T>();
}
template <class T>
std::vector<T*> FindAll() {
    return Engine::Current()->FindAll<T>();
}
Object* FindByName(std::string_view name);
std::vector<Object*> FindAllByTag(std::string_view tag);
Object* Instantiate(const Object& source, Object* parent = nullptr);
Object* Instantiate(const Object& source, Vec3 worldPosition, Object* parent = nullptr);
void Destroy(Object* object, float delaySeconds = 0);
void Destroy(Component* component);
void SurviveLoads(Object* object);
bool LoadScene(const std::string& name);
const std::string& ActiveSceneName();

}  // namespace engine
