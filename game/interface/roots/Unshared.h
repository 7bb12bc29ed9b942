#pragma once

namespace Kelvadon::Core::UI {

// Run-time state of a designer value or component that a copy (a cloned component, a copied value) does not
// take over: the copy starts with a default T.
template <class T>
struct Unshared {
    T Value{};

    Unshared() = default;
    Unshared(const Unshared& /*other*/) {}
    Unshared& operator=(const Unshared& /*other*/) { return *this; }
};

}  // namespace Kelvadon::Core::UI
