/*
 * Turns the declarations of a type (its Inject list, fields and injection methods) into calls on
 * the container, with types erased to void* on the way in and cast back on the way out. A
 * binding's creation function copies the binding's arguments, resolves the constructor
 * dependencies, makes the object, hands it to the container and then fills its fields and calls
 * its injection methods. One ResolveContext runs through all these steps, so an argument consumed
 * by one is gone for the next. While a single's constructor dependencies are being resolved,
 * member injection of the objects made for it is queued and runs later, which lets those objects
 * refer back to the single.
 */
#pragma once

// Included by DiContainer.h after the container's declaration: how the container builds and injects
// objects from what their types declare (see Deps.h).

#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine::Detail {

// The container's internals used by the templates of this module.
struct Access {
    // The result is a bare void* that callers static_cast to the type whose TypeId they passed, so
    // it must already point at that contract's subobject and not merely at the start of the
    // concrete object.
    static void* Resolve(DiContainer& container, TypeId contract, std::string_view identifier,
                         const ResolveContext* consumer, bool optional) {
        return container.ResolveRaw(contract, identifier, consumer, optional);
    }
    static std::vector<void*> ResolveAll(DiContainer& container, TypeId contract, std::string_view identifier,
                                         const ResolveContext* consumer) {
        return container.ResolveAllRaw(contract, identifier, consumer);
    }
    static void Adopt(DiContainer& container, void* object, void (*deleter)(void*)) {
        container.Adopt(object, deleter);
    }
    static BindingRecord& NewRecord(DiContainer& container) { return container.NewRecord(); }
    // Whether the constructor dependencies of a single are being resolved now.
    static bool InSingleConstruction(const DiContainer& container) {
        return container._singleConstructions > 0;
    }
    // Keeps the injection of an object made for the constructor of a single until that constructor has run.
    static void DeferInjection(DiContainer& container, DeferredInjection injection) {
        container._deferredInjections.push_back(std::move(injection));
    }
    static void RunDeferredInjections(DiContainer& container) { container.RunDeferredInjections(); }
    static int& SingleConstructions(DiContainer& container) { return container._singleConstructions; }
    static std::vector<DeferredInjection>& DeferredInjections(DiContainer& container) {
        return container._deferredInjections;
    }
    // The constructor of a binding's object has run: a single binding keeps it from now on, so that
    // injection methods may meet it again (method injection allows cycles, constructors do not).
    static void Constructed(BindingRecord& record, void* object) {
        record.Creating = false;
        if (record.Life == Lifetime::Single) {
            record.Instance = object;
        }
    }
};

// A deleter with an erased type, for Adopt. T must be the type the pointer had when it became a
// void*, as the cast back does no adjustment.
template <class T>
void DeleteAs(void* object) {
    delete static_cast<T*>(object);
}

// Takes the first unused argument whose type is exactly `type`; a derived type does not match a
// dependency on its base. Marking it used makes repeated types go out in order: with int arguments
// 3 and 8, the first int dependency gets 3, the second 8, and a third finds nothing here and goes
// to the container.
inline void* TakeExtra(ResolveContext& context, TypeId type) {
    if (context.Extras == nullptr) {
        return nullptr;
    }
    for (ExtraArg& extra : *context.Extras) {
        if (!extra.Used && extra.Type == type) {
            extra.Used = true;
            return extra.Value;
        }
    }
    return nullptr;
}

void RequireExtrasUsed(const ResolveContext& context);

// Maps one declared dependency to how it is fetched (Get) and what is handed on (Result). This
// general form serves plain references; const is dropped from Target so that T& and const T& look
// up the same contract.
template <class A>
struct Dependency {
    static_assert(
        std::is_reference_v<A>,
        "take container dependencies as T&, const T&, Engine::Id<\"name\", T&>, Engine::Optional<T> or "
        "Engine::All<T>");
    using Target = std::remove_cvref_t<A>;
    using Result = Target&;

    static Result Get(DiContainer& container, ResolveContext& context) {
        // Caller's arguments come before bindings, so an argument replaces the container's object
        // of the same type for this construction.
        if (void* extra = TakeExtra(context, TypeIdOf<Target>())) {
            return *static_cast<Target*>(extra);
        }
        return *static_cast<Target*>(Access::Resolve(container, TypeIdOf<Target>(), {}, &context, false));
    }
};

template <FixedString Name, class T>
struct Dependency<Id<Name, T&>> {
    using Target = std::remove_const_t<T>;
    using Result = Id<Name, T&>;

    // A named dependency goes straight to the container: arguments carry no name, so one of the
    // same type is neither used nor marked here.
    static Result Get(DiContainer& container, ResolveContext& context) {
        return Result(*static_cast<Target*>(
            Access::Resolve(container, TypeIdOf<Target>(), Name.View(), &context, false)));
    }
};

template <class T>
struct Dependency<Optional<T>> {
    using Target = std::remove_const_t<T>;
    using Result = Optional<T>;

    static Result Get(DiContainer& container, ResolveContext& context) {
        if (void* extra = TakeExtra(context, TypeIdOf<Target>())) {
            return Result(static_cast<Target*>(extra));
        }
        // With `optional` set, a null result is passed on as an empty Optional.
        return Result(
            static_cast<Target*>(Access::Resolve(container, TypeIdOf<Target>(), {}, &context, true)));
    }
};

template <class T>
struct Dependency<All<T>> {
    using Target = std::remove_const_t<T>;
    using Result = All<T>;

    // Collects the bindings only; arguments of the same type are not added to the list and stay
    // unused.
    static Result Get(DiContainer& container, ResolveContext& context) {
        std::vector<T*> items;
        for (void* item : Access::ResolveAll(container, TypeIdOf<Target>(), {}, &context)) {
            items.push_back(static_cast<Target*>(item));
        }
        return Result(std::move(items));
    }
};

// Strips const and reference from wrappers first, so `const Optional<Foo>&` selects the
// Optional<Foo> form, while `const Foo&` stays a reference and reaches the general one.
template <class A>
using DependencyOf = Dependency<NormalizedDependency<A>>;

// The Deps pointer is null and never read; it exists only so that A... can be deduced from it.
template <class T, class... A>
T* ConstructWith(DiContainer& container, ResolveContext& context, Deps<A...>*) {
    static_assert(std::is_constructible_v<T, typename DependencyOf<A>::Result...>,
                  "the type's constructor does not take the dependencies listed in its Inject declaration");
    // Braced initialisation resolves the dependencies from left to right.
    std::tuple<typename DependencyOf<A>::Result...> arguments{DependencyOf<A>::Get(container, context)...};
    // Plain dependencies are lvalue references in the tuple and stay so when it is moved; only the
    // wrappers held by value are moved into the constructor.
    return std::apply([](auto&&... resolved) { return new T(std::forward<decltype(resolved)>(resolved)...); },
                      std::move(arguments));
}

template <class T>
T* ConstructObject(DiContainer& container, ResolveContext& context) {
    if constexpr (HasInjectDeps<T>) {
        return ConstructWith<T>(container, context, static_cast<typename T::Inject*>(nullptr));
    } else {
        static_assert(std::is_default_constructible_v<T>,
                      "the container cannot construct this type: declare its constructor dependencies with "
                      "`using Inject = Engine::Deps<...>;`");
        return new T();
    }
}

// How a field is filled: `T*` or `Ref<T>` with the binding of T, `std::vector<T*>` with every binding of T.
template <class Field>
struct FieldTraits {
    // The condition depends on Field, so it fails only when an unsupported field type is really
    // used, not when the template is parsed.
    static_assert(sizeof(Field) == 0, "an injected field must be a T*, a Ref<T> or a std::vector<T*>");
};

template <class T>
struct FieldTraits<T*> {
    static void Assign(T*& field, DiContainer& container, ResolveContext& context, bool optional) {
        using Target = std::remove_const_t<T>;
        void* found = TakeExtra(context, TypeIdOf<Target>());
        if (found == nullptr) {
            found = Access::Resolve(container, TypeIdOf<Target>(), {}, &context, optional);
        }
        // A dependency that was not found leaves the field untouched, so an optional field keeps
        // its default initialiser.
        if (found != nullptr) {
            field = static_cast<Target*>(found);
        }
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static void Assign(Ref<T>& field, DiContainer& container, ResolveContext& context, bool optional) {
        T* target = nullptr;
        FieldTraits<T*>::Assign(target, container, context, optional);
        if (target != nullptr) {
            field = target;
        }
    }
};

template <class T>
struct FieldTraits<std::vector<T*>> {
    static void Assign(std::vector<T*>& field, DiContainer& container, ResolveContext& context, bool) {
        // Injection replaces the contents, so injecting an object again does not double the
        // entries.
        field.clear();
        for (void* item : Access::ResolveAll(container, TypeIdOf<std::remove_const_t<T>>(), {}, &context)) {
            field.push_back(static_cast<T*>(item));
        }
    }
};

// C is deduced apart from T, so a type may list fields that it inherits from a base class.
template <class T, class C, class F>
void AssignField(T& object, F C::*member, DiContainer& container, ResolveContext& context, bool optional) {
    FieldTraits<F>::Assign(object.*member, container, context, optional);
}

template <class T, auto... Members>
void InjectFieldList(T& object, DiContainer& container, ResolveContext& context, bool optional,
                     Fields<Members...>*) {
    (AssignField(object, Members, container, context, optional), ...);
}

template <class T, class M, class... A>
void CallWith(T& object, M method, DiContainer& container, ResolveContext& context, Deps<A...>*) {
    // All parameters are resolved before the call; if one fails, the method has not started.
    std::tuple<typename DependencyOf<A>::Result...> arguments{DependencyOf<A>::Get(container, context)...};
    std::apply([&](auto&&... resolved) { (object.*method)(std::forward<decltype(resolved)>(resolved)...); },
               std::move(arguments));
}

// The parameter list is read from the method's own signature through MethodTraits, which covers
// non-const member functions, with or without noexcept.
template <class T, class M>
void CallInjectionMethod(T& object, M method, DiContainer& container, ResolveContext& context) {
    CallWith(object, method, container, context, static_cast<typename MethodTraits<M>::Args*>(nullptr));
}

// Must name every kind of declaration that InjectMembers handles: the creation function uses it to
// decide whether injection has to be postponed. Declarations that are not public do not satisfy
// these concepts and are skipped without a message.
template <class T>
concept HasInjectedMembers =
    HasInjectFields<T> || HasInjectOptionalFields<T> || HasConstructMethod<T> || HasConstructorMethod<T>;

// Fields first (required, then optional), then the injection methods Construct and Constructor.
template <class T>
void InjectMembers(T& object, DiContainer& container, ResolveContext& context) {
    if constexpr (HasInjectFields<T>) {
        InjectFieldList(object, container, context, false, static_cast<typename T::InjectFields*>(nullptr));
    }
    if constexpr (HasInjectOptionalFields<T>) {
        InjectFieldList(object, container, context, true,
                        static_cast<typename T::InjectOptionalFields*>(nullptr));
    }
    if constexpr (HasConstructMethod<T>) {
        CallInjectionMethod(object, &T::Construct, container, context);
    }
    if constexpr (HasConstructorMethod<T>) {
        CallInjectionMethod(object, &T::Constructor, container, context);
    }
}

// The constructor dependencies of a single are resolved within this scope. When the outermost scope ends
// by a failure, the injections kept for it are dropped with it.
class SingleConstructionScope {
public:
    // Remembers how many exceptions were already in flight, so that a scope opened during
    // unwinding does not take an older exception for its own failure.
    explicit SingleConstructionScope(int& depth, std::vector<DeferredInjection>& deferred)
        : _depth(depth), _deferred(deferred), _failures(std::uncaught_exceptions()) {
        ++_depth;
    }
    // A copy would lower the depth a second time.
    SingleConstructionScope(const SingleConstructionScope&) = delete;
    SingleConstructionScope& operator=(const SingleConstructionScope&) = delete;
    ~SingleConstructionScope() {
        // With single A needing single B, the depth goes 1, then 2. If B fails, its scope only
        // returns the depth to 1; the queue is cleared when the failure also leaves A's scope and
        // the depth reaches 0.
        if (--_depth == 0 && std::uncaught_exceptions() > _failures) {
            _deferred.clear();
        }
    }

private:
    int& _depth;
    std::vector<DeferredInjection>& _deferred;
    int _failures;
};

// The postponed form of the creation function's last two steps, behind a signature without U so
// that a DeferredInjection can store it. `object` must have been a T*.
template <class T>
void InjectKept(void* object, DiContainer& owner, ResolveContext& context) {
    InjectMembers(*static_cast<T*>(object), owner, context);
    RequireExtrasUsed(context);
}

template <class T>
struct IsReferenceWrapper : std::false_type {};
template <class T>
struct IsReferenceWrapper<std::reference_wrapper<T>> : std::true_type {};

// Arguments given by the caller of Instantiate / WithArguments.
template <class A>
ExtraArg MakeExtra(A& argument) {
    using Plain = std::remove_cvref_t<A>;
    // Unwraps std::ref so that the entry carries the type and address of the referred object, not
    // of the wrapper. Either way only an address is stored, and the object behind it must outlive
    // the entry.
    if constexpr (IsReferenceWrapper<Plain>::value) {
        return ExtraArg{TypeIdOf<std::remove_const_t<typename Plain::type>>(),
                        const_cast<void*>(static_cast<const void*>(&argument.get())), false};
    } else {
        return ExtraArg{TypeIdOf<Plain>(), const_cast<void*>(static_cast<const void*>(&argument)), false};
    }
}

// Keeps an argument of WithArguments for every construction of a binding: values are copied, std::ref
// hands over a reference.
template <class A>
void AddArgument(BindingRecord& record, A&& argument) {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (IsReferenceWrapper<Plain>::value) {
        record.Arguments.push_back(MakeExtra(argument));
    } else {
        // The entry points into the holder, and the record keeps the holder alive. Moving the
        // shared_ptr does not move the value, so the address stays valid.
        auto holder = std::make_shared<Plain>(std::forward<A>(argument));
        record.Arguments.push_back(MakeExtra(*holder));
        record.ArgumentHolders.push_back(std::move(holder));
    }
}

// The creation function of a binding whose object is a new U made by the container.
template <class U>
CreateFunction MakeConstructingCreate() {
    return [](DiContainer& owner, BindingRecord& record, const ResolveContext* consumer) -> void* {
        // A fresh copy for each construction, because taking an argument sets its Used flag; with
        // the record's own list the second object would find its arguments spent. The copied
        // entries still point at the same values.
        std::vector<ExtraArg> extras = record.Arguments;
        ResolveContext context{TypeIdOf<U>(), consumer, &extras};
        U* object = nullptr;
        // The scope covers construction alone. It must close before the deferred injections and
        // the check below, or the outermost single would still count as under construction and
        // queue its own injection.
        if (record.Life == Lifetime::Single) {
            SingleConstructionScope scope(Access::SingleConstructions(owner),
                                          Access::DeferredInjections(owner));
            object = ConstructObject<U>(owner, context);
        } else {
            object = ConstructObject<U>(owner, context);
        }
        // Handed over before injection, so the container already has the object if a field or
        // method fails to resolve.
        Access::Adopt(owner, object, &DeleteAs<U>);
        Access::Constructed(record, object);
        // What was made for the outermost single's constructor may meet that single now.
        Access::RunDeferredInjections(owner);
        if constexpr (HasInjectedMembers<U>) {
            // True when this object is being made for the constructor of some single further out.
            // Types without injected members skip this and have their arguments checked at once.
            if (Access::InSingleConstruction(owner)) {
                // The Used flags move along with the arguments, so what the constructor took is
                // not offered again to fields and methods.
                DeferredInjection kept{object, &InjectKept<U>, {}, std::move(extras)};
                // The contexts live on the stack of creation calls that will have returned by
                // then, so their consumers are copied, innermost first: for B made for A, the
                // chain is B, A.
                for (const ResolveContext* link = &context; link != nullptr; link = link->Outer) {
                    kept.Chain.push_back(link->Consumer);
                }
                Access::DeferInjection(owner, std::move(kept));
                return object;
            }
        }
        InjectMembers(*object, owner, context);
        // Comes last because the constructor, a field or an injection method may each take an
        // argument; checked any earlier, one meant for Construct would still be unused.
        RequireExtrasUsed(context);
        return object;
    };
}

}  // namespace Engine::Detail
