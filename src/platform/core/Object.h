#pragma once
// Object: the base of everything that lives in a scene (scene objects and their behaviours), and
// Ref<T>, the checked handle to one.
//
// A Ref reads as empty from the moment its target is destroyed: destruction is requested with
// Destroy() and takes effect at once for every observer (no callbacks, not found by searches, refs
// empty); the memory itself is released at the end of the frame. Keep Refs, never raw pointers, in
// anything that outlives a frame: statics, routines, event subscriptions, fields pointing at other
// objects.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/DebugCheck.h"

namespace engine {

/// Shared between an object and every Ref to it; outlives the object.
struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    Object() : life_(std::make_shared<ObjectLife>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// False once Destroy() has been requested for this object (or for the object that carries it).
    bool IsAlive() const { return life_->alive; }
    /// Where IsAlive() reads, for a walk over many objects to ask the memory for it a few ahead.
    const void* lifeAddress() const { return life_.get(); }

protected:
    friend class Scene;
    friend class GameObject;   // a behaviour added to a destroyed object is marked dead at once
    template <class T> friend class Ref;
    void MarkDead() { life_->alive = false; }

    std::shared_ptr<ObjectLife> life_;
};

namespace detail {
// What a dereference of a Ref without a living target says (in a build with debug checks).
inline std::string RefMisuse(std::string_view type, const char* op, bool hadTarget) {
    std::string ref = "Ref<" + std::string(type) + ">::" + op;
    if (!hadTarget) return ref + " on an empty Ref: check it with `if (ref)` first, or give it a target before use";
    return ref + " on a Ref whose target was destroyed: check it with `if (ref)` first, or keep the object "
                 "alive (Destroy takes effect at once)";
}
}  // namespace detail

/// A weak, checked handle to a scene object or a behaviour. Empty once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->life_ : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.Get()), life_(ptr_ ? ptr_->life_ : nullptr) {}

    /// The target, or nullptr when there is none or it has been destroyed.
    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    /// The target, which must be there (a debug check says so otherwise): test the Ref first.
    T* operator->() const {
        ENGINE_CHECK(Get(), detail::RefMisuse(TypeName<T>(), "operator->", life_ != nullptr));
        return Get();
    }
    T& operator*() const {
        ENGINE_CHECK(Get(), detail::RefMisuse(TypeName<T>(), "operator*", life_ != nullptr));
        return *Get();
    }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { ptr_ = nullptr; life_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    // The stored pointer first: a search of a long list for one target reads no other's life.
    friend bool operator==(const Ref& a, const T* b) { return b ? a.ptr_ == b && a.Get() : a.Get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
