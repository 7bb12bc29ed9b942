#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

class RefBase;

namespace Detail {
// While a hierarchy is being cloned, every handle copied into the clone is tracked so that handles pointing
// into the source hierarchy can be re-pointed at the matching clone objects afterwards.
class CloneTracker {
public:
    using Retarget = void (*)(RefBase& ref, Object& replacement);
    static CloneTracker* Active();
    virtual void Track(RefBase& ref, Retarget retarget) = 0;
    virtual void Untrack(RefBase& ref) = 0;

protected:
    ~CloneTracker() = default;
};
}  // namespace Detail

class RefBase {
public:
    // The engine object the handle names, or null once it is destroyed (or when it never named one).
    Object* TargetObject() const { return _control ? _control->object : nullptr; }

protected:
    RefBase() = default;
    ~RefBase() = default;
    std::shared_ptr<ObjectControlBlock> _control;
};

// A non-owning handle to an engine object (or to an interface of one). It reads as empty once the object is
// destroyed; two empty handles are equal, two live handles are equal when they name the same object.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) { Assign(ptr); }
    Ref(T& ref) { Assign(&ref); }
    Ref(const Ref& other) : RefBase(), _ptr(other._ptr) {
        _control = other._control;
        TrackIfCloning();
    }
    Ref(Ref&& other) noexcept : RefBase(), _ptr(other._ptr) {
        _control = std::move(other._control);
        other._ptr = nullptr;
        TrackIfCloning();
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) { Assign(other.Get()); }
    Ref& operator=(const Ref& other) {
        _ptr = other._ptr;
        _control = other._control;
        TrackIfCloning();
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        _ptr = other._ptr;
        _control = std::move(other._control);
        other._ptr = nullptr;
        TrackIfCloning();
        return *this;
    }
    ~Ref() {
        if (auto* tracker = Detail::CloneTracker::Active()) {
            tracker->Untrack(*this);
        }
    }

    T* Get() const { return (_control && _control->object) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        _ptr = nullptr;
        _control.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    template <class U>
    friend class Ref;

    void Assign(T* ptr) {
        _ptr = nullptr;
        _control.reset();
        if (ptr == nullptr) {
            return;
        }
        const Object* object = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = ptr;
        } else if constexpr (std::is_polymorphic_v<T>) {
            object = dynamic_cast<const Object*>(ptr);
        }
        if (object != nullptr) {
            _ptr = ptr;
            _control = object->ControlBlock();
        }
        TrackIfCloning();
    }

    void TrackIfCloning() {
        if (_control == nullptr) {
            return;
        }
        if (auto* tracker = Detail::CloneTracker::Active()) {
            tracker->Track(*this, &Ref::RetargetTo);
        }
    }

    static void RetargetTo(RefBase& base, Object& replacement) {
        auto& self = static_cast<Ref&>(base);
        T* typed = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            typed = dynamic_cast<T*>(&replacement);
        } else if constexpr (std::is_polymorphic_v<T>) {
            typed = dynamic_cast<T*>(&replacement);
        }
        if (typed != nullptr) {
            self._ptr = typed;
            self._control = replacement.ControlBlock();
        }
    }

    T* _ptr = nullptr;
};

// True for a live engine object; false for null, for a destroyed object and for anything that is not an
// engine object.
template <class T>
bool IsAlive(const Ref<T>& ref) {
    return ref.Get() != nullptr;
}

template <class T>
bool IsAlive(const T* ptr) {
    if (ptr == nullptr) {
        return false;
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        return ptr->ControlBlock()->object != nullptr;
    } else if constexpr (std::is_polymorphic_v<T>) {
        const auto* object = dynamic_cast<const Object*>(ptr);
        return object != nullptr && object->ControlBlock()->object != nullptr;
    } else {
        return false;
    }
}

inline bool IsAlive(std::nullptr_t) {
    return false;
}

}  // namespace Engine
