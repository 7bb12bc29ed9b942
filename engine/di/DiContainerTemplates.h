/*
 * Turns the typed calls on the container into work on type ids, untyped pointers and binding
 * records. The Bind calls make a record, give it contracts and either a default source or an error
 * message, and return a builder that refers to the same record. The Resolve calls pass a type id
 * to the untyped lookup and cast the result back. Instantiate, Inject and QueueForInject lead to
 * Detail::InjectMembers, directly or through IInjectable. Binding is checked against the
 * container's state first, because records are taken only while it is installing.
 */
#pragma once

// Included by DiContainer.h: the container's member templates.

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/di/ConfigurationError.h"

namespace Engine {

namespace Detail {

// The source a binding gets when none is given: the type itself when the container can make it.
template <class U, class... Contracts>
void SetDefaultSource(BindingRecord& record, std::string message) {
    // U must derive from every contract, since the one object made is handed out as each of them.
    // With contracts A and B, a U that derives only from A gets the message instead of a creation
    // function.
    if constexpr (IsConstructibleByContainer<U>() && (std::is_base_of_v<Contracts, U> && ...)) {
        SetContractsFor<U, Contracts...>(record);
        record.Create = MakeConstructingCreate<U>();
    } else {
        record.SourceError = std::move(message);
    }
}

template <class Contract>
constexpr void CheckContract() {
    static_assert(
        !std::is_reference_v<Contract> && !std::is_const_v<Contract> && !std::is_pointer_v<Contract>,
        "a contract is a plain type: bind T, not T&, const T or T*");
}

}  // namespace Detail

template <class... Contracts>
BindBuilder<Contracts...> DiContainer::Bind() {
    (Detail::CheckContract<Contracts>(), ...);
    RequireInstalling("Bind");
    // The upcasts start as null because the concrete type is not settled yet.
    Detail::BindingRecord& record = NewRecord();
    (record.Specs.push_back(Detail::ContractSpec{TypeIdOf<Contracts>(), nullptr}), ...);
    const std::string description = Detail::DescribeContract(record.Specs.front().Contract, {});
    if constexpr (sizeof...(Contracts) == 1) {
        using Only = std::tuple_element_t<0, std::tuple<Contracts...>>;
        Detail::SetDefaultSource<Only, Only>(
            record, "the binding of " + description +
                        " has no source (To<T>(), FromInstance, FromMethod or FromFactory)");
    } else {
        // With several contracts there is no single type to create by default, so the record
        // starts with an error message.
        record.SourceError =
            "the binding of " + description +
            " and its other contracts has no source (To<T>(), FromInstance, FromMethod or FromFactory)";
    }
    return BindBuilder<Contracts...>(record);
}

namespace Detail {

// The list pointer serves only to deduce I...; callers pass null and it is never read.
template <class T, class... I>
BindBuilder<I...> BindListTo(DiContainer& container, TypeList<I...>*) {
    static_assert(
        sizeof...(I) > 0,
        "the type has no interfaces to bind: declare `using Implements = Engine::Interfaces<...>;` or "
        "implement a lifecycle interface");
    BindBuilder<I...> builder = container.Bind<I...>();
    return builder;
}

}  // namespace Detail

template <class T>
auto DiContainer::BindInterfacesTo() {
    using List = Detail::InterfacesOf<T>;
    auto builder = Detail::BindListTo<T>(*this, static_cast<List*>(nullptr));
    // Bind has just added its record at the end of `_pending`, so this must be read before
    // anything else is bound.
    Detail::BindingRecord& record = *_pending.back();
    // Bind judged the contracts without knowing T. For two interfaces it left a "no source"
    // message, and SetDefaultSource does not clear it when T can be constructed, so it has to go
    // first.
    record.SourceError.clear();
    [&]<class... I>(Detail::TypeList<I...>*) {
        Detail::SetDefaultSource<T, I...>(
            record, "the binding of the interfaces of " + std::string(TypeName<T>()) + " has no source");
    }(static_cast<List*>(nullptr));
    return builder;
}

template <class T>
auto DiContainer::BindInterfacesAndSelfTo() {
    using List = typename Detail::PrependSelf<T, Detail::InterfacesOf<T>>::Type;
    auto builder = Detail::BindListTo<T>(*this, static_cast<List*>(nullptr));
    Detail::BindingRecord& record = *_pending.back();
    record.SourceError.clear();
    [&]<class... I>(Detail::TypeList<I...>*) {
        Detail::SetDefaultSource<T, I...>(
            record, "the binding of " + std::string(TypeName<T>()) + " and its interfaces has no source");
    }(static_cast<List*>(nullptr));
    return builder;
}

// The binding refers to the caller's object, which must therefore outlive every use made of it
// through the container.
template <class T>
BindBuilder<T> DiContainer::BindInstance(T& instance) {
    static_assert(!std::is_const_v<T>, "BindInstance takes a modifiable object");
    auto builder = Bind<T>();
    builder.FromInstance(instance);
    return builder;
}

template <class TFactory>
FactoryBuilder<TFactory> DiContainer::BindFactory() {
    Detail::CheckContract<TFactory>();
    RequireInstalling("BindFactory");
    Detail::BindingRecord& record = NewRecord();
    Detail::SetContractsFor<TFactory, TFactory>(record);
    record.Life = Lifetime::Single;
    record.LifetimeGiven = true;
    record.SourceError = "the factory binding of " + std::string(TypeName<TFactory>()) +
                         " has no source (FromMethod, FromFactory or FromPool)";
    // The state is shared by the creation function and the builder: what the builder sets on it
    // after this call is seen when the factory is finally made.
    auto state = std::make_shared<Detail::FactoryState<TFactory>>();
    record.Create = [state, construct = Detail::MakeConstructingCreate<TFactory>()](
                        DiContainer& owner, Detail::BindingRecord& binding,
                        const Detail::ResolveContext* consumer) -> void* {
        void* object = construct(owner, binding, consumer);
        // The cast back is valid because `construct` was made for exactly TFactory. The factory is
        // attached after it has been constructed.
        state->Attach(*static_cast<TFactory*>(object), owner);
        return object;
    };
    return FactoryBuilder<TFactory>(record, std::move(state));
}

template <class T>
void DiContainer::BindExecutionOrder(int order) {
    RequireInstalling("BindExecutionOrder");
    // Keyed by exactly T, not its bases. A second call for the same T replaces the first: 5 and
    // then -1 leaves -1.
    _executionOrders[TypeIdOf<T>()] = order;
}

template <class TInstaller, class... Args>
TInstaller& DiContainer::Install(Args&&... args) {
    static_assert(std::is_base_of_v<InstallerBase, TInstaller>, "Install<T>() needs an installer type");
    RequireInstalling("Install");
    // The installer is owned by this container, so the returned reference must not be used after
    // the container is gone.
    TInstaller& installer = Instantiate<TInstaller>(std::forward<Args>(args)...);
    Install(static_cast<InstallerBase&>(installer));
    return installer;
}

template <class TSignal>
void DiContainer::DeclareSignal() {
    RequireInstalling("DeclareSignal");
    DeclareSignalRaw(TypeIdOf<TSignal>());
}

template <class T>
T& DiContainer::Resolve(std::string_view identifier) {
    Detail::CheckContract<T>();
    // The raw pointer must already be adjusted to T, as a cast from void* cannot shift to a base
    // at another address. A required lookup must not return null, since the result is dereferenced
    // here.
    return *static_cast<T*>(ResolveRaw(TypeIdOf<T>(), identifier, nullptr, false));
}

template <class T>
T* DiContainer::TryResolve(std::string_view identifier) {
    Detail::CheckContract<T>();
    return static_cast<T*>(ResolveRaw(TypeIdOf<T>(), identifier, nullptr, true));
}

template <class T>
std::vector<T*> DiContainer::ResolveAll(std::string_view identifier) {
    Detail::CheckContract<T>();
    std::vector<T*> result;
    for (void* object : ResolveAllRaw(TypeIdOf<T>(), identifier, nullptr)) {
        result.push_back(static_cast<T*>(object));
    }
    return result;
}

template <class T>
bool DiContainer::HasBinding(std::string_view identifier) {
    Detail::CheckContract<T>();
    return HasBindingRaw(TypeIdOf<T>(), identifier);
}

template <class T, class... Args>
T& DiContainer::Instantiate(Args&&... args) {
    // The extras hold plain pointers, and the constructor and the member injection share them
    // through the context, so an argument used by the first is not used again by the second.
    std::vector<Detail::ExtraArg> extras{Detail::MakeExtra(args)...};
    Detail::ResolveContext context{TypeIdOf<T>(), nullptr, &extras};
    T* object = Detail::ConstructObject<T>(*this, context);
    // Ownership is taken before the members are injected, so the container already holds the
    // object if that step throws.
    Adopt(object, &Detail::DeleteAs<T>);
    Detail::InjectMembers(*object, *this, context);
    // Checked last, because an argument the constructor did not take may still be taken by a field
    // or an injection method.
    Detail::RequireExtrasUsed(context);
    return *object;
}

template <class T>
void DiContainer::Inject(T& object) {
    // The virtual call reaches the object's own type even when T is only a base of it.
    if constexpr (std::is_base_of_v<IInjectable, T>) {
        static_cast<IInjectable&>(object).InjectDependencies(*this);
    } else if constexpr (std::is_polymorphic_v<T>) {
        // Known by a base (a Component&): injectable when its dynamic type is.
        if (auto* injectable = dynamic_cast<IInjectable*>(&object)) {
            injectable->InjectDependencies(*this);
        } else {
            InjectDeclared(object);
        }
    } else {
        InjectDeclared(object);
    }
}

// Injectable calls this rather than Inject, which would call InjectDependencies again without end.
template <class T>
void DiContainer::InjectDeclared(T& object) {
    Detail::ResolveContext context{TypeIdOf<T>(), nullptr, nullptr};
    Detail::InjectMembers(object, *this, context);
}

template <class T>
void DiContainer::QueueForInject(T& object) {
    if (IsStarted()) {
        Inject(object);
        return;
    }
    const void* identity = nullptr;
    if constexpr (std::is_polymorphic_v<T>) {
        // Gives the address of the whole object, so queueing it once as a Component and once as an
        // IInjectable counts as one, even though the two base addresses may differ.
        identity = dynamic_cast<const void*>(&object);
    } else {
        identity = &object;
    }
    if (_queued.insert(identity).second) {
        // Only a reference is kept: the object must stay alive until the queue has run.
        _injectQueue.push_back([&object](DiContainer& container) { container.Inject(object); });
    }
}

template <class Self>
void Injectable<Self>::InjectDependencies(DiContainer& container) {
    if constexpr (std::is_base_of_v<Component, Self>) {
        // A component that cannot be injected is a configuration error of its object: the container's
        // reason (a missing binding, say) is given in the one form that names the object.
        try {
            container.InjectDeclared(static_cast<Self&>(*this));
        } catch (const ConfigurationError&) {
            throw;
        } catch (const ContainerError& error) {
            ThrowConfigurationError(static_cast<const Self&>(*this), error.what());
        }
    } else {
        container.InjectDeclared(static_cast<Self&>(*this));
    }
    // Set only after the injection has succeeded; HierarchyInjector::RequireInjected reports
    // components that lack this mark.
    MarkInjected();
}

}  // namespace Engine
