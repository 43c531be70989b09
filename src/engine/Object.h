#pragma once
// Scene objects: a name, a tag, an active flag, a place in the hierarchy, a transform and
// components. Objects are created through the Engine (or a scene builder) and owned by their
// parent or by the scene; everything else refers to them by Handle.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class Engine;
class Object;

class Transform {
public:
    Vec3 localPosition;
    float localRotation = 0;  // degrees about z
    Vec2 localScale{1, 1};

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    // The cosine and sine of Rotation(), as Affine2::Rotate(Rotation()) holds them.
    Vec2 RotationCosSin() const;
    void SetRotation(float worldDegrees);
    Vec2 LossyScale() const;
    // Maps a point in this object's local space to world space, and back.
    Vec3 LocalToWorld(Vec3 local) const;
    Vec3 WorldToLocal(Vec3 world) const;

    Object& Owner() const { return *owner_; }
    Transform* Parent() const;

private:
    friend class Object;
    // The cosine and sine of an angle in degrees, kept for the last one asked (compared bit for
    // bit: -0 has another sine), so a transform that does not turn skips the trig.
    Vec2 CosSin(float degrees) const;
    Vec2 RotateLocal(Vec2 v) const;
    Object* owner_ = nullptr;
    mutable float rotationKept_ = 0, cosKept_ = 1, sinKept_ = 0;
};

class Object : public std::enable_shared_from_this<Object> {
public:
    explicit Object(std::string name = "Object");
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    std::string name;
    std::string tag;
    Transform transform;

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Finders come in pairs: a const object hands out only const views of what it holds.
    Object* Parent() { return parent_; }
    const Object* Parent() const { return parent_; }
    void SetParent(Object* parent, bool keepWorldPosition = true);
    const std::vector<std::shared_ptr<Object>>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Object* Child(int index) { return children_.at(static_cast<size_t>(index)).get(); }
    const Object* Child(int index) const { return children_.at(static_cast<size_t>(index)).get(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // A direct child by name, inactive ones too.
    Object* FindChild(std::string_view childName) { return FindChildIn(*this, childName); }
    const Object* FindChild(std::string_view childName) const {
        return FindChildIn(*this, childName);
    }
    // A descendant by a path of child names separated by '/'.
    Object* FindPath(std::string_view path) { return FindPathIn(*this, path); }
    const Object* FindPath(std::string_view path) const { return FindPathIn(*this, path); }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() {
        return ComponentIn<T>(*this);
    }
    template <class T>
    const T* GetComponent() const {
        return ComponentIn<const T>(*this);
    }
    template <class T>
    std::vector<T*> GetComponents() {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        return ComponentInChildrenOf<T>(*this, includeInactive);
    }
    template <class T>
    const T* GetComponentInChildren(bool includeInactive = false) const {
        return ComponentInChildrenOf<const T>(*this, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Object* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }
    void RemoveComponent(Component* component);

    bool IsDestroyed() const { return destroyed_; }
    bool IsTemplate() const { return template_; }
    bool SurvivesLoads() const { return survives_; }
    Engine* GetEngine() const { return engine_; }

private:
    friend class Engine;
    friend class Component;

    void Attach(std::shared_ptr<Component> component);
    // One body for each const and mutable finder pair; Self is Object or const Object.
    template <class Self>
    static Self* FindChildIn(Self& self, std::string_view childName) {
        for (const auto& child : self.children_)
            if (child->name == childName) return child.get();
        return nullptr;
    }
    template <class Self>
    static Self* FindPathIn(Self& self, std::string_view path) {
        Self* o = &self;
        while (o && !path.empty()) {
            const size_t slash = path.find('/');
            o = FindChildIn(*o, path.substr(0, slash));
            if (slash == std::string_view::npos) break;
            path.remove_prefix(slash + 1);
        }
        return o;
    }
    template <class T, class Self>
    static T* ComponentIn(Self& self) {
        for (const auto& c : self.components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T, class Self>
    static T* ComponentInChildrenOf(Self& self, bool includeInactive) {
        if (!includeInactive && !self.ActiveInHierarchy()) return nullptr;
        if (T* t = ComponentIn<T>(self)) return t;
        for (const auto& child : self.children_) {
            Self& c = *child;
            if (T* t = ComponentInChildrenOf<T>(c, includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    Engine* engine_ = nullptr;
    Object* parent_ = nullptr;
    std::vector<std::shared_ptr<Object>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;
    bool template_ = false;
    bool survives_ = false;
    bool live_ = false;  // in a scene (not a template, not detached)
};

}  // namespace engine
