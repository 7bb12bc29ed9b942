/*
 * Connects a placeholder factory to whatever really makes its objects: a method, another factory
 * or a memory pool. The builder stores the choice as an Attach function in a state shared with the
 * record's Create function. When the container makes the factory object, Create runs Attach, which
 * builds a std::function of the factory's signature and puts it into the factory. Choosing a
 * source therefore creates nothing yet, and settings can change until the record is committed.
 */
#pragma once

// Included by DiContainer.h: the builder of a factory binding.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/di/PlaceholderFactory.h"

namespace Engine {

namespace Detail {

// Declared without a body because it is used just inside decltype. Passing a TFactory pointer
// makes the compiler find the PlaceholderFactory base and deduce its arguments, so a type without
// such a base does not compile.
template <class R, class... A>
PlaceholderFactory<R, A...>* PlaceholderBaseOf(PlaceholderFactory<R, A...>*);

// For a struct F : PlaceholderFactory<Bullet&, int> this gives PlaceholderFactory<Bullet&, int>.
template <class TFactory>
using PlaceholderBase = std::remove_pointer_t<decltype(PlaceholderBaseOf(static_cast<TFactory*>(nullptr)))>;

// Left undefined on purpose of matching: the specialization below accepts a PlaceholderFactory and
// nothing else.
template <class Base>
struct FactorySignature;

template <class R, class... A>
struct FactorySignature<PlaceholderFactory<R, A...>> {
    using Result = R;
    using Source = std::function<R(A...)>;
    using Interface = IFactory<R, A...>;

    // Tested as an lvalue, Method&, because the stored method is called again for each Create.
    template <class Method>
    static constexpr bool IsCreationMethod = std::is_invocable_r_v<R, Method&, DiContainer&, A...>;

    template <class Method>
    static Source FromMethod(Method method, DiContainer& owner) {
        // The method is moved into the lambda, but the container is held by reference and must
        // outlive the source. The lambda is mutable so that a method with a non-const call
        // operator works too. Forwarding as A moves by-value arguments on and passes references
        // through.
        return [method = std::move(method), &owner](A... args) mutable -> R {
            return method(owner, std::forward<A>(args)...);
        };
    }

    static Source Delegate(Interface& factory) {
        // Holds a reference, so the implementation must live as long as the placeholder factory;
        // FromFactory gets it from Instantiate, which leaves it owned by the container.
        return [&factory](A... args) -> R { return factory.Create(std::forward<A>(args)...); };
    }

    template <class Pool>
    static Source FromPool(Pool& pool) {
        return [&pool](A... args) -> R { return pool.Spawn(std::forward<A>(args)...); };
    }
};

struct FactoryAccess {
    // R and A are deduced from both parameters and must agree. A bare lambda would not match
    // std::function here, which is why the signature helpers return Source.
    template <class R, class... A>
    static void SetSource(PlaceholderFactory<R, A...>& factory, std::function<R(A...)> source,
                          std::string name) {
        factory._source = std::move(source);
        factory._name = std::move(name);
    }
};

template <class TFactory>
struct FactoryState {
    // Empty until the builder picks a source; it then receives the new factory and the container
    // that holds the binding.
    std::function<void(TFactory&, DiContainer&)> Attach;
};

}  // namespace Detail

// A factory binding: the placeholder factory TFactory (one object per binding) and the source its
// Create calls go to.
//
//     Container().BindFactory<LevelFacade::Factory>().FromFactory<CustomLevelFactory>();
//     Container().BindFactory<BulletFacade::Factory>().WithId("PlayerBullet").FromPool<BulletPool>(options);
template <class TFactory>
class FactoryBuilder {
    using Base = Detail::PlaceholderBase<TFactory>;
    using Signature = Detail::FactorySignature<Base>;

public:
    FactoryBuilder(Detail::BindingRecord& record, std::shared_ptr<Detail::FactoryState<TFactory>> state)
        : _record(&record), _state(std::move(state)) {}

    FactoryBuilder& WithId(std::string_view identifier) {
        // Copies the text, so the view passed in need not outlive the call.
        Record().Identifier = std::string(identifier);
        return *this;
    }

    // Arguments of the factory object's own construction (its Inject dependencies), by type.
    template <class... Args>
    FactoryBuilder& WithArguments(Args&&... arguments) {
        Detail::BindingRecord& record = Record();
        (Detail::AddArgument(record, std::forward<Args>(arguments)), ...);
        return *this;
    }

    // Create(args...) calls `method(container, args...)`; the container is the one holding the binding.
    template <class Method>
    FactoryBuilder& FromMethod(Method method) {
        static_assert(
            Signature::template IsCreationMethod<Method>,
            "the creation method must be callable as (DiContainer&, the factory's arguments...) and "
            "return the factory's result");
        // Runs when the factory is made, and passes a copy of the stored method to the source. As
        // Attach is a std::function, the method must be copyable.
        SetAttach([method = std::move(method)](TFactory& factory, DiContainer& owner) {
            Detail::FactoryAccess::SetSource(static_cast<Base&>(factory),
                                             Signature::FromMethod(method, owner),
                                             std::string(TypeName<TFactory>()));
        });
        return *this;
    }

    // Create(args...) is handed to a TImplementation (an IFactory of the same signature) that the
    // container creates and injects together with the factory.
    template <class TImplementation>
    FactoryBuilder& FromFactory() {
        static_assert(
            std::is_base_of_v<typename Signature::Interface, TImplementation>,
            "the factory class must implement IFactory with the placeholder factory's result and arguments");
        SetAttach([](TFactory& factory, DiContainer& owner) {
            // Created in the container that holds the binding, at the time the factory itself is
            // made.
            auto& implementation = owner.Instantiate<TImplementation>();
            Detail::FactoryAccess::SetSource(
                static_cast<Base&>(factory),
                Signature::Delegate(static_cast<typename Signature::Interface&>(implementation)),
                std::string(TypeName<TFactory>()));
        });
        return *this;
    }

    // Create(args...) spawns from a memory pool of class TPool, made with the factory while the container
    // starts (so the pool's initial members exist from then on).
    template <class TPool>
    FactoryBuilder& FromPool(typename TPool::Options options) {
        // Marks the binding to be made at start rather than on first request.
        Record().Eager = true;
        SetAttach([options = std::move(options)](TFactory& factory, DiContainer& owner) {
            auto& pool = owner.Instantiate<TPool>();
            // Setup comes before the source is set, so the factory cannot spawn from a pool that
            // has not been set up.
            pool.Setup(owner, options);
            Detail::FactoryAccess::SetSource(static_cast<Base&>(factory), Signature::FromPool(pool),
                                             std::string(TypeName<TFactory>()));
        });
        return *this;
    }

    FactoryBuilder& Eager() {
        Record().Eager = true;
        return *this;
    }

    FactoryBuilder& IfNotBound() {
        Record().OnlyIfNotBound = true;
        return *this;
    }

private:
    template <class Attach>
    void SetAttach(Attach attach) {
        Detail::BindingRecord& record = Record();
        // Removes the missing-source error that BindFactory stored. A later source call replaces
        // Attach, so the last one chosen is used.
        record.SourceError.clear();
        _state->Attach = std::move(attach);
    }

    Detail::BindingRecord& Record() {
        // Each setter gets the record through this check, so a builder kept after the commit
        // throws instead of altering a finished binding.
        if (_record->Committed) {
            throw ContainerError("the factory binding of " +
                                 Detail::DescribeContract(_record->Specs[0].Contract, _record->Identifier) +
                                 " is already complete and cannot be changed");
        }
        return *_record;
    }

    // Not owned. The container holds records by unique_ptr, so this address stays the same when a
    // record moves between its lists, but the builder must not be used after the container is
    // gone.
    Detail::BindingRecord* _record;
    std::shared_ptr<Detail::FactoryState<TFactory>> _state;
};

}  // namespace Engine
