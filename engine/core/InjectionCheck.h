#pragma once

#include <type_traits>

// What the container (engine/di) reads from a component type, checked where components are made: a
// component that declares an injection method (`Construct`, `Constructor`) or injected fields
// (`InjectFields`, `InjectOptionalFields`) is injected only through `Engine::Injectable<itself>`, which
// gives it the `InjectableSelf` marker. A type that only inherits what its base declares is injected as
// that base.
namespace Engine::Detail {

template <class T>
concept DeclaresInjection = requires {
    &T::Construct;
}
|| requires {
    &T::Constructor;
}
|| requires {
    typename T::InjectFields;
}
|| requires {
    typename T::InjectOptionalFields;
};

template <class T, class Self>
constexpr bool SameInjectionMembers() {
    if constexpr (requires { &T::Construct; }) {
        if constexpr (!std::is_same_v<decltype(&T::Construct), decltype(&Self::Construct)>) {
            return false;
        }
    }
    if constexpr (requires { &T::Constructor; }) {
        if constexpr (!std::is_same_v<decltype(&T::Constructor), decltype(&Self::Constructor)>) {
            return false;
        }
    }
    if constexpr (requires { typename T::InjectFields; }) {
        if constexpr (!std::is_same_v<typename T::InjectFields, typename Self::InjectFields>) {
            return false;
        }
    }
    if constexpr (requires { typename T::InjectOptionalFields; }) {
        if constexpr (!std::is_same_v<typename T::InjectOptionalFields,
                                      typename Self::InjectOptionalFields>) {
            return false;
        }
    }
    return true;
}

// Whether the container injects everything T declares for injection.
template <class T>
constexpr bool InjectionReachable() {
    if constexpr (!DeclaresInjection<T>) {
        return true;
    } else if constexpr (!requires { typename T::InjectableSelf; }) {
        return false;
    } else {
        return SameInjectionMembers<T, typename T::InjectableSelf>();
    }
}

}  // namespace Engine::Detail
