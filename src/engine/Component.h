#pragma once
// Components: the unit of behaviour attached to an object. The engine calls the virtual steps
// below; constructors only set defaults, the creation and start steps do the wiring.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class Object;
class Transform;
class BoxCollider;
class Engine;

struct PointerEvent {
    Vec2 position;  // reference-canvas units, origin bottom left
    Vec2 delta;     // movement since the previous event (drags)
};

// Maps template objects and components to their copies while a template is instantiated.
class RefRemap {
public:
    void Add(const void* from, std::shared_ptr<Object> to);
    void Add(const void* from, std::shared_ptr<Component> to);

    // Points a handle into the template at the matching copy; other handles stay as they are.
    template <class T>
    void operator()(Handle<T>& handle) const {
        T* target = handle.Get();
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            if (auto it = objects_.find(target); it != objects_.end())
                handle = Handle<T>(static_cast<T*>(it->second.get()));
        } else {
            if (auto it = components_.find(target); it != components_.end())
                handle = Handle<T>(static_cast<T*>(it->second.get()));
        }
    }

private:
    std::unordered_map<const void*, std::shared_ptr<Object>> objects_;
    std::unordered_map<const void*, std::shared_ptr<Component>> components_;
};

// The steps the engine sends to every component of the scene. It keeps one list per step, and a
// component is only in the lists of the steps it overrides.
struct Steps {
    static constexpr unsigned kFixedStep = 1u << 0;
    static constexpr unsigned kFrame = 1u << 1;
    static constexpr unsigned kAnimation = 1u << 2;
    static constexpr unsigned kAudio = 1u << 3;
    static constexpr unsigned kAppPause = 1u << 4;
    static constexpr unsigned kAll = (1u << 5) - 1;
};

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component& other)
        : std::enable_shared_from_this<Component>(), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& Owner() { return *owner_; }
    const Object& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    bool HasOwner() const { return owner_ != nullptr; }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;

    // Lower runs first among start steps of one frame; equal values keep scene order.
    virtual int StartPriority() const { return 0; }
    // A deep copy with the same field values; the engine rewires ownership afterwards.
    virtual std::shared_ptr<Component> Clone() const = 0;
    // Rewrites handle fields that point into a template so they point into its copy.
    virtual void RemapRefs(const RefRemap&) {}
    // The size of the whole component, so that a test can look through its fields for a handle
    // that RemapRefs forgot.
    virtual size_t ByteSize() const { return sizeof(Component); }
    // Which of Steps the component overrides. Every step unless a class knows better: a wrong
    // "all" only costs empty calls, a missing bit would lose calls.
    virtual unsigned OverriddenSteps() const { return Steps::kAll; }

    // Engine steps.
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnTrigger(BoxCollider& /*other*/) {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnDestroyed() {}

    // Pointer events, for components that return true from HandlesPointer / HandlesDrag.
    virtual bool HandlesPointer() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    // UI graphics that stop the pointer (images, and labels that ask for it).
    virtual bool IsRaycastTarget() const { return false; }
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

private:
    friend class Object;
    friend class Engine;

    Object* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool activeCalled_ = false;  // OnActivate delivered and not yet matched by OnDeactivate
    bool destroyed_ = false;
    unsigned steps_ = Steps::kAll;  // OverriddenSteps, asked once when attached

protected:
    // Engine-internal passes after the frame steps: animation, then audio bookkeeping.
    friend class Engine;
    virtual void OnAnimationStep() {}
    virtual void OnAudioStep() {}

    // The steps class T overrides, told by the type of &T::OnFrame and the like: it names
    // Component only where no class between overrides. One that cannot be named from here (a
    // protected or private override, an overload) counts as overridden. Answers "all" when the
    // object is of a class derived from T, which may override more.
    template <class T>
    unsigned StepsOf() const {
        if (typeid(*this) != typeid(T)) return Steps::kAll;
        unsigned steps = 0;
        using Plain = void (Component::*)();
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFixedStep), Plain>; })
            steps |= Steps::kFixedStep;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFrame), Plain>; })
            steps |= Steps::kFrame;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnAnimationStep), Plain>; })
            steps |= Steps::kAnimation;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnAudioStep), Plain>; })
            steps |= Steps::kAudio;
        if constexpr (!requires {
                          requires std::is_same_v<decltype(&T::OnAppPause),
                                                  void (Component::*)(bool)>;
                      })
            steps |= Steps::kAppPause;
        return steps;
    }
};

// Base for game and engine components: supplies the copy used by templates.
template <class Derived>
class Behaviour : public Component {
public:
    std::shared_ptr<Component> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
    size_t ByteSize() const override { return sizeof(Derived); }
    unsigned OverriddenSteps() const override { return this->template StepsOf<Derived>(); }
};

}  // namespace engine
