#pragma once

#include <type_traits>

namespace Engine {

// A dependency that may be missing: holds the bound object, or none when nothing is bound.
template <class T>
class Optional {
public:
    using Type = std::remove_const_t<T>;

    Optional() = default;
    explicit Optional(T* target) : _target(target) {}

    T* Get() const { return _target; }
    operator T*() const { return _target; }
    explicit operator bool() const { return _target != nullptr; }
    T* operator->() const { return _target; }
    T& operator*() const { return *_target; }

private:
    T* _target = nullptr;
};

}  // namespace Engine
