#pragma once

// Included by DiContainer.h: the builder of one binding statement.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

namespace Detail {

template <class U, class... Contracts>
void SetContractsFor(BindingRecord& record) {
    static_assert((std::is_base_of_v<Contracts, U> && ...),
                  "the bound type must derive from (or be) every contract of the binding");
    record.Specs.clear();
    (record.Specs.push_back(ContractSpec{TypeIdOf<Contracts>(), &UpcastTo<Contracts, U>}), ...);
    record.Concrete = TypeIdOf<U>();
    record.SourceError.clear();
}

template <class T>
struct MethodResult;

template <class T>
struct MethodResult<std::unique_ptr<T>> {
    using Type = T;
    static constexpr bool Owned = true;
    static T* Take(std::unique_ptr<T>& result) { return result.release(); }
};
template <class T>
struct MethodResult<T*> {
    using Type = T;
    static constexpr bool Owned = false;
    static T* Take(T* result) { return result; }
};
template <class T>
struct MethodResult<T&> {
    using Type = T;
    static constexpr bool Owned = false;
    static T* Take(T& result) { return &result; }
};

void ThrowNullFromMethod(const BindingRecord& record);

}  // namespace Detail

// One binding statement. The statement is complete when the next statement begins, when the container
// is asked for anything, or when it starts; until then the builder may change it.
//
//     Container().Bind<ISaveService>().To<FileSaveService>().AsSingle().Eager();
//     Container().BindInstance(_settings.Physics).IfNotBound();
//     Container().Bind<Transform>().WithId("PlayerStartingPoint").FromInstance(*_start).IfNotBound();
template <class... Contracts>
class BindBuilder {
    static_assert(sizeof...(Contracts) > 0, "a binding needs at least one contract");

public:
    explicit BindBuilder(Detail::BindingRecord& record) : _record(&record) {}

    // The contracts are served by a U that the container creates.
    template <class U>
    BindBuilder& To() {
        static_assert(Detail::IsConstructibleByContainer<U>(),
                      "To<U>() needs a concrete U that the container can construct (declare `using Inject = "
                      "Engine::Deps<...>;` or give it a default constructor)");
        Detail::BindingRecord& record = Record();
        Detail::SetContractsFor<U, Contracts...>(record);
        record.Create = Detail::MakeConstructingCreate<U>();
        record.Instance = nullptr;
        if (record.Life == Lifetime::Instance) {
            record.Life = Lifetime::Transient;
        }
        return *this;
    }

    // The contracts are served by an existing object that the container does not own.
    template <class U>
    BindBuilder& FromInstance(U& instance) {
        Detail::BindingRecord& record = Record();
        Detail::SetContractsFor<U, Contracts...>(record);
        record.Create = nullptr;
        record.Instance = const_cast<void*>(static_cast<const void*>(&instance));
        if (!record.LifetimeGiven || record.Life == Lifetime::Transient) {
            record.Life = Lifetime::Instance;
        }
        return *this;
    }

    // The contracts are served by a creation method `R(DiContainer&)`; R is std::unique_ptr<U> (the
    // container owns the object) or U& / U* (it does not).
    template <class Method>
    BindBuilder& FromMethod(Method method) {
        using Result = std::invoke_result_t<Method&, DiContainer&>;
        Detail::BindingRecord& record = RecordForCreated<typename Detail::MethodResult<Result>::Type>();
        record.Create = [method = std::move(method)](DiContainer& owner, Detail::BindingRecord& binding,
                                                     const Detail::ResolveContext*) mutable -> void* {
            Result result = method(owner);
            return TakeCreated<Result>(owner, binding, result);
        };
        return *this;
    }

    // The contracts are served by `Create()` of a factory TFactory that the container creates (once per
    // binding) and injects; Create returns std::unique_ptr<U> (owned) or U& / U*.
    template <class TFactory>
    BindBuilder& FromFactory() {
        using Result = decltype(std::declval<TFactory&>().Create());
        Detail::BindingRecord& record = RecordForCreated<typename Detail::MethodResult<Result>::Type>();
        record.Create = [factory = static_cast<TFactory*>(nullptr)](
                            DiContainer& owner, Detail::BindingRecord& binding,
                            const Detail::ResolveContext*) mutable -> void* {
            if (factory == nullptr) {
                factory = &owner.Instantiate<TFactory>();
            }
            Result result = factory->Create();
            return TakeCreated<Result>(owner, binding, result);
        };
        return *this;
    }

    BindBuilder& WithId(std::string_view identifier) {
        Record().Identifier = std::string(identifier);
        return *this;
    }

    BindBuilder& AsSingle() {
        Detail::BindingRecord& record = Record();
        record.Life = Lifetime::Single;
        record.LifetimeGiven = true;
        return *this;
    }

    BindBuilder& AsTransient() {
        Detail::BindingRecord& record = Record();
        record.Life = Lifetime::Transient;
        record.LifetimeGiven = true;
        return *this;
    }

    // Created while the container starts, in binding order, and not on first use.
    BindBuilder& Eager() {
        Record().Eager = true;
        return *this;
    }

    // Bound only when no binding of the contract (and identifier) is visible to the container yet, in
    // itself or any container above it. Judged per contract when the statement completes.
    BindBuilder& IfNotBound() {
        Record().OnlyIfNotBound = true;
        return *this;
    }

    // Arguments for the constructor or the injection of the created object, used in place of resolved
    // dependencies of their type. Values are copied; pass std::ref to hand over a reference.
    template <class... Args>
    BindBuilder& WithArguments(Args&&... arguments) {
        Detail::BindingRecord& record = Record();
        (Detail::AddArgument(record, std::forward<Args>(arguments)), ...);
        return *this;
    }

private:
    // The record of a binding whose objects of type U a method or a factory creates.
    template <class U>
    Detail::BindingRecord& RecordForCreated() {
        Detail::BindingRecord& record = Record();
        Detail::SetContractsFor<U, Contracts...>(record);
        record.Instance = nullptr;
        if (record.Life == Lifetime::Instance) {
            record.Life = Lifetime::Transient;
        }
        return record;
    }

    // Takes the object out of a creation result; the container owns it when the result is a unique_ptr.
    template <class Result>
    static void* TakeCreated(DiContainer& owner, Detail::BindingRecord& binding, Result& result) {
        using Traits = Detail::MethodResult<Result>;
        using U = typename Traits::Type;
        U* object = Traits::Take(result);
        if (object == nullptr) {
            Detail::ThrowNullFromMethod(binding);
        }
        if constexpr (Traits::Owned) {
            Detail::AdoptMade(owner, object);
        }
        Detail::Access::Constructed(binding, object);
        return object;
    }

    Detail::BindingRecord& Record() {
        if (_record->Committed) {
            throw ContainerError("the binding statement of " + Describe() +
                                 " is already complete and cannot be changed");
        }
        return *_record;
    }

    std::string Describe() const {
        return Detail::DescribeContract(_record->Specs.front().Contract, _record->Identifier);
    }

    Detail::BindingRecord* _record;
};

}  // namespace Engine
