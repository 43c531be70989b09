/*
 * Works out world-space positions, rotations and scales for the object tree, and changes that tree
 * while telling the engine about it. World values are not stored: each query follows the owner's
 * parent links, so a moved ancestor shows at once in all below it. Methods that can change
 * activity compare the effective state before and after, and report a difference only for a live
 * object. Objects without an engine still take the flag changes, but nothing is notified.
 */
#include "engine/Object.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>

#include "engine/Engine.h"

namespace engine {

// --- Transform ---

Transform* Transform::Parent() const {
    Object* p = owner_ ? owner_->Parent() : nullptr;
    return p ? &p->transform : nullptr;
}

// One slot serves both local angles, asked by RotateLocal, and world angles, asked by
// RotationCosSin. A turned child that gets both questions recomputes on each switch; the result
// stays right because the angle is compared first.
Vec2 Transform::CosSin(float degrees) const {
    if (std::bit_cast<uint32_t>(degrees) != std::bit_cast<uint32_t>(rotationKept_)) {
        const float r = degrees * kDegToRad;
        cosKept_ = std::cos(r);
        sinKept_ = std::sin(r);
        rotationKept_ = degrees;
    }
    return {cosKept_, sinKept_};
}

Vec2 Transform::RotateLocal(Vec2 v) const {
    const Vec2 cs = CosSin(localRotation);
    return Rotate(v, cs.x, cs.y);
}

// Each level scales, then rotates, then translates, and hands its result to the parent. With scale
// 2, rotation 180 and position (5, 0), the point (1, 0) becomes (2, 0), then (-2, 0), then (3, 0).
// WorldToLocal undoes these steps in reverse, so the two must change together.
Vec3 Transform::LocalToWorld(Vec3 local) const {
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->Parent()) {
        Vec2 xy = t->RotateLocal(Vec2{p.x * t->localScale.x, p.y * t->localScale.y});
        p = Vec3{xy.x + t->localPosition.x, xy.y + t->localPosition.y, p.z + t->localPosition.z};
    }
    return p;
}

// An object's own scale and rotation do not move its origin, so the walk starts at the parent.
Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorld(localPosition) : localPosition;
}

Vec3 Transform::WorldToLocal(Vec3 world) const {
    // Undo the chain from the root down to this transform (recursing, so nothing is allocated).
    const Transform* parent = Parent();
    const Vec3 p = parent ? parent->WorldToLocal(world) : world;
    const Vec2 xy = Rotate(Vec2{p.x - localPosition.x, p.y - localPosition.y}, -localRotation);
    // A zero scale has flattened that axis and cannot be undone; 0 is returned instead of dividing
    // by zero. z is never scaled.
    return Vec3{localScale.x != 0 ? xy.x / localScale.x : 0,
                localScale.y != 0 ? xy.y / localScale.y : 0, p.z - localPosition.z};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = Parent();
    localPosition = parent ? parent->WorldToLocal(world) : world;
}

// The sum is not wrapped: 270 under a parent at 180 gives 450.
float Transform::Rotation() const {
    float r = 0;
    for (const Transform* t = this; t; t = t->Parent()) r += t->localRotation;
    return r;
}

Vec2 Transform::RotationCosSin() const {
    // No turn of its own leaves the parent's rotation as it is, bit for bit (0 + -0 is +0), so
    // the parent's kept pair serves; a root's rotation is its local one, kept for contacts too.
    const Transform* parent = Parent();
    if (localRotation == 0 && parent) return parent->RotationCosSin();
    return CosSin(Rotation());
}

// A world angle of 90 under a parent at 30 stores 60.
void Transform::SetRotation(float worldDegrees) {
    const Transform* parent = Parent();
    localRotation = worldDegrees - (parent ? parent->Rotation() : 0.0f);
}

// Multiplies the scales per axis and ignores the rotations between levels.
Vec2 Transform::LossyScale() const {
    Vec2 s{1, 1};
    for (const Transform* t = this; t; t = t->Parent()) s = s * t->localScale;
    return s;
}

// --- Object ---

Object::Object(std::string objectName) : name(std::move(objectName)) {
    // The transform finds its parent through this back pointer. Objects cannot be copied, so it
    // stays correct for the object's whole life.
    transform.owner_ = this;
}

Object::~Object() = default;

bool Object::ActiveInHierarchy() const {
    // Only this object's own template mark counts here; the ancestors are asked for their active
    // flags alone.
    if (template_) return false;
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::SetActive(bool active) {
    if (active_ == active) return;
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // the flag flips without an activation callback.
    const bool was = ActiveInHierarchy();
    active_ = active;
    if (engine_) engine_->TreeChanged();
    const bool now = ActiveInHierarchy();
    if (engine_ && live_ && was != now) engine_->OnActivationChanged(*this, now);
}

int Object::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    // This copy keeps the object alive while its place in the list is erased.
    auto self = *it;
    if (engine_) engine_->TreeChanged();
    siblings.erase(it);
    // Clamped after the removal, so the index counts the remaining siblings: with three children,
    // index 9 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
}

void Object::SetParent(Object* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    for (Object* p = parent; p; p = p->parent_)
        assert(p != this && "an object cannot become its own descendant");
    // Taken before the parent link changes, since all three values depend on the ancestors.
    const bool was = ActiveInHierarchy();
    const Vec3 worldPos = transform.Position();
    const float worldRot = transform.Rotation();

    // Holds the object through the move, even if its old owner lets go of it. The object must
    // already be owned by a shared_ptr, or shared_from_this throws.
    std::shared_ptr<Object> self = shared_from_this();
    if (engine_) engine_->Detach(*this);
    parent_ = parent;
    if (engine_) engine_->TreeChanged();
    if (parent) {
        parent->children_.push_back(self);
        if (parent->destroyed_) {
            // Joining a destroyed subtree: this object and all below it stop at once too.
            std::vector<Object*> stack{this};
            while (!stack.empty()) {
                Object* o = stack.back();
                stack.pop_back();
                o->destroyed_ = true;
                for (auto& child : o->children_) stack.push_back(child.get());
            }
        }
    } else if (engine_) {
        engine_->Reattach(self);
    }
    // Position and rotation are restored through the new parent, but localScale is left alone, so
    // the world scale may change.
    if (keepWorldPosition) {
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
    }
    const bool now = ActiveInHierarchy();
    if (engine_ && live_ && was != now) engine_->OnActivationChanged(*this, now);
}

void Object::Attach(std::shared_ptr<Component> component) {
    // Owner and steps are filled in before the engine hears of the component, so its callback sees
    // a complete one.
    component->owner_ = this;
    component->steps_ = component->OverriddenSteps();
    components_.push_back(component);
    if (engine_) engine_->TreeChanged();
    if (engine_ && live_) engine_->OnComponentAttached(*component);
}

void Object::RemoveComponent(Component* component) {
    if (engine_) engine_->Destroy(component);
}

// --- Component ---

Transform& Component::GetTransform() const {
    return owner_->transform;
}

// The flag is kept even without a live owner; only the notification is skipped.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ && owner_->engine_ && owner_->live_) owner_->engine_->OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    // ActiveInHierarchy does not look at destroyed_, so the owner's mark is tested separately.
    return enabled_ && !destroyed_ && owner_ && !owner_->destroyed_ && owner_->ActiveInHierarchy();
}

std::shared_ptr<Object> SharedFrom(Object* object) {
    return object->shared_from_this();
}
std::shared_ptr<Component> SharedFrom(Component* component) {
    return component->shared_from_this();
}

// --- RefRemap ---

void RefRemap::Add(const void* from, std::shared_ptr<Object> to) {
    // The address serves purely as a key, and adding the same one again replaces its target. The
    // type of the second argument picks the objects or the components.
    objects_[from] = std::move(to);
}
void RefRemap::Add(const void* from, std::shared_ptr<Component> to) {
    components_[from] = std::move(to);
}

}  // namespace engine
