#pragma once
// Weak handles to objects and components. A handle never dangles: once its target has been
// destroyed (at the end of the frame that asked for it) it reads as absent.
#include <cassert>
#include <memory>
#include <type_traits>

namespace engine {

class Object;
class Component;
std::shared_ptr<Object> SharedFrom(Object* object);
std::shared_ptr<Component> SharedFrom(Component* component);

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // From a live target. Objects and components are always owned by shared pointers.
    Handle(T* target) {
        if (target) ptr_ = std::static_pointer_cast<T>(SharedOf(target));
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : ptr_(other.Weak()) {}

    T* Get() const { return ptr_.lock().get(); }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferencing an absent handle");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return !ptr_.expired(); }
    bool IsAbsent() const { return ptr_.expired(); }
    void Reset() { ptr_.reset(); }

    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    const std::weak_ptr<T>& Weak() const { return ptr_; }

private:
    template <class U>
    static auto SharedOf(U* p) {
        if constexpr (std::is_base_of_v<Object, U>)
            return SharedFrom(static_cast<Object*>(p));
        else
            return SharedFrom(static_cast<Component*>(p));
    }

    std::weak_ptr<T> ptr_;
};

}  // namespace engine
