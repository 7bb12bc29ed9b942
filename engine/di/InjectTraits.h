#pragma once

#include <type_traits>
#include <vector>

#include "engine/di/All.h"
#include "engine/di/Deps.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IFixedTickable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateTickable.h"
#include "engine/di/ITickable.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"

// Compile-time reading of what a type declares for the container: its constructor dependencies, its
// interfaces, its injected fields and its injection methods.
namespace Engine::Detail {

template <class... Types>
struct TypeList {};

template <class T>
concept HasInjectDeps = requires {
    typename T::Inject;
};
template <class T>
concept HasImplements = requires {
    typename T::Implements;
};
template <class T>
concept HasInjectFields = requires {
    typename T::InjectFields;
};
template <class T>
concept HasInjectOptionalFields = requires {
    typename T::InjectOptionalFields;
};
template <class T>
concept HasConstructMethod = requires {
    &T::Construct;
};
template <class T>
concept HasConstructorMethod = requires {
    &T::Constructor;
};

// Wrappers that are dependency kinds of their own, whatever const or reference they are spelled with.
template <class T>
struct IsDependencyWrapper : std::false_type {};
template <FixedString Name, class T>
struct IsDependencyWrapper<Id<Name, T>> : std::true_type {};
template <class T>
struct IsDependencyWrapper<Optional<T>> : std::true_type {};
template <class T>
struct IsDependencyWrapper<All<T>> : std::true_type {};

template <class A>
using NormalizedDependency =
    std::conditional_t<IsDependencyWrapper<std::remove_cvref_t<A>>::value, std::remove_cvref_t<A>, A>;

// Parameter types of an injection method.
template <class Method>
struct MethodTraits;
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...)> {
    using Args = Deps<A...>;
};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) noexcept> {
    using Args = Deps<A...>;
};

// Interfaces of T for "bind to its interfaces": the declared ones, then the lifecycle interfaces it
// implements, each once.
template <class List, class T>
struct ListContains;
template <class... Ts, class T>
struct ListContains<TypeList<Ts...>, T> : std::bool_constant<(std::is_same_v<Ts, T> || ...)> {};

template <class List, class T, bool Add>
struct AppendIf {
    using Type = List;
};
template <class... Ts, class T>
struct AppendIf<TypeList<Ts...>, T, true> {
    using Type = TypeList<Ts..., T>;
};

template <class T, class Declared>
struct DeclaredInterfacesOf;
template <class T, class... I>
struct DeclaredInterfacesOf<T, Interfaces<I...>> {
    static_assert((std::is_base_of_v<I, T> && ...),
                  "every type listed in Implements must be a public base of the type");
    using Type = TypeList<I...>;
};

template <class T>
struct DeclaredInterfaces {
    using Type = TypeList<>;
};
template <HasImplements T>
struct DeclaredInterfaces<T> {
    using Type = typename DeclaredInterfacesOf<T, typename T::Implements>::Type;
};

template <class T, class List, class... Lifecycle>
struct AddLifecycle {
    using Type = List;
};
template <class T, class List, class First, class... Rest>
struct AddLifecycle<T, List, First, Rest...> {
    using Next = typename AppendIf<List, First,
                                   std::is_base_of_v<First, T> && !ListContains<List, First>::value>::Type;
    using Type = typename AddLifecycle<T, Next, Rest...>::Type;
};

template <class T>
using InterfacesOf = typename AddLifecycle<T, typename DeclaredInterfaces<T>::Type, IInitializable, ITickable,
                                           IFixedTickable, ILateTickable, IDisposable>::Type;

template <class T, class List>
struct PrependSelf;
template <class T, class... Ts>
struct PrependSelf<T, TypeList<Ts...>> {
    using Type = TypeList<T, Ts...>;
};

// Whether the container can make a T on its own.
template <class T>
constexpr bool IsConstructibleByContainer() {
    if constexpr (std::is_abstract_v<T> || !std::is_class_v<T>) {
        return false;
    } else if constexpr (HasInjectDeps<T>) {
        return true;
    } else {
        return std::is_default_constructible_v<T>;
    }
}

}  // namespace Engine::Detail
