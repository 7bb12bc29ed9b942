#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/di/TypeId.h"

namespace Engine {

// Handle of one subscription, for SignalBus::Unsubscribe.
class SignalToken {
public:
    SignalToken() = default;
    bool IsValid() const { return _id != 0; }
    friend bool operator==(const SignalToken&, const SignalToken&) = default;

private:
    friend class SignalBus;
    explicit SignalToken(std::uint64_t id) : _id(id) {}
    std::uint64_t _id = 0;
};

// The container's signal bus. Signals are plain types declared on one bus (the project container's);
// every container below has a bus of its own that forwards to it. Subscribing, unsubscribing and firing
// work on any bus; handlers run synchronously inside the firing, in subscription order, whichever bus
// they were subscribed through. A handler added during a firing is first called by the next firing; one
// removed during a firing is not called any more. Disposing a bus (its context ended) ends every
// subscription made through it. Firing or subscribing to a signal that no bus above declares fails
// with the signal's name.
class SignalBus {
public:
    explicit SignalBus(SignalBus* parent = nullptr);
    ~SignalBus();
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    SignalBus* Parent() const { return _parent; }

    template <class TSignal>
    void Declare() {
        DeclareRaw(TypeIdOf<TSignal>());
    }

    // Whether this bus or one above it declares the signal.
    template <class TSignal>
    bool IsDeclared() const {
        return FindDeclaring(TypeIdOf<TSignal>()) != nullptr;
    }

    // Subscribes a callable taking `const TSignal&` or nothing.
    template <class TSignal, class Handler>
    SignalToken Subscribe(Handler handler) {
        std::function<void(const void*)> call;
        if constexpr (std::is_invocable_v<Handler&, const TSignal&>) {
            call = [handler = std::move(handler)](const void* signal) mutable {
                handler(*static_cast<const TSignal*>(signal));
            };
        } else {
            static_assert(std::is_invocable_v<Handler&>,
                          "a signal handler takes `const TSignal&` or nothing");
            call = [handler = std::move(handler)](const void*) mutable { handler(); };
        }
        return Add(TypeIdOf<TSignal>(), std::move(call), nullptr, MethodKey{});
    }

    // Subscribes a member function of `owner`; it can be unsubscribed by the same owner and method.
    template <class TSignal, class Owner, class Method>
    SignalToken Subscribe(Owner& owner, Method method) {
        static_assert(std::is_member_function_pointer_v<Method>, "Subscribe(owner, &Owner::Method)");
        Owner* target = &owner;
        std::function<void(const void*)> call;
        if constexpr (std::is_invocable_v<Method, Owner&, const TSignal&>) {
            call = [target, method](const void* signal) {
                (target->*method)(*static_cast<const TSignal*>(signal));
            };
        } else {
            static_assert(std::is_invocable_v<Method, Owner&>,
                          "a signal handler takes `const TSignal&` or nothing");
            call = [target, method](const void*) { (target->*method)(); };
        }
        return Add(TypeIdOf<TSignal>(), std::move(call), static_cast<const void*>(target), KeyOf(method));
    }

    // Ends a subscription made through this bus; an ended or unknown one is ignored.
    template <class TSignal>
    void Unsubscribe(SignalToken token) {
        UnsubscribeToken(TypeIdOf<TSignal>(), token);
    }

    // Ends the earliest live subscription of this owner and method made through this bus, if any.
    template <class TSignal, class Owner, class Method>
    void Unsubscribe(Owner& owner, Method method) {
        UnsubscribeMethod(TypeIdOf<TSignal>(), static_cast<const void*>(&owner), KeyOf(method));
    }

    template <class TSignal>
    void Fire(const TSignal& signal) {
        FireRaw(TypeIdOf<TSignal>(), &signal);
    }

    template <class TSignal>
    void Fire() {
        Fire(TSignal{});
    }

    // Live subscriptions made through this bus.
    std::size_t SubscriptionCount() const;
    // Live handlers of the signal, subscribed through any bus.
    template <class TSignal>
    std::size_t HandlerCount() const {
        return HandlerCountRaw(TypeIdOf<TSignal>());
    }

    // Ends every subscription made through this bus (and, on a declaring bus, every handler of its
    // signals). Afterwards the bus takes no subscriptions; firing still forwards.
    void Dispose();
    bool IsDisposed() const { return _disposed; }

    void DeclareRaw(TypeId signal);

private:
    struct MethodKey {
        TypeId MethodType = nullptr;
        std::shared_ptr<void> Method;
        bool (*Equal)(const void*, const void*) = nullptr;
    };

    struct Handler {
        std::uint64_t Id = 0;
        TypeId Signal = nullptr;
        std::function<void(const void*)> Call;
        SignalBus* Through = nullptr;
        SignalBus* Declaring = nullptr;
        const void* Owner = nullptr;
        MethodKey Key;
        bool Alive = true;
    };
    using HandlerPtr = std::shared_ptr<Handler>;

    template <class Method>
    static bool EqualAs(const void* left, const void* right) {
        return *static_cast<const Method*>(left) == *static_cast<const Method*>(right);
    }

    template <class Method>
    static MethodKey KeyOf(Method method) {
        return MethodKey{TypeIdOf<Method>(), std::make_shared<Method>(method), &EqualAs<Method>};
    }

    static bool SameKey(const MethodKey& left, const MethodKey& right);

    SignalBus* FindDeclaring(TypeId signal) const;
    SignalBus& RequireDeclaring(TypeId signal, std::string_view action) const;
    SignalToken Add(TypeId signal, std::function<void(const void*)> call, const void* owner, MethodKey key);
    void Remove(const HandlerPtr& handler);
    void UnsubscribeToken(TypeId signal, SignalToken token);
    void UnsubscribeMethod(TypeId signal, const void* owner, const MethodKey& key);
    void FireRaw(TypeId signal, const void* value);
    std::size_t HandlerCountRaw(TypeId signal) const;

    SignalBus* _parent;
    std::unordered_map<TypeId, std::vector<HandlerPtr>> _declarations;
    std::vector<HandlerPtr> _subscriptions;
    std::uint64_t _nextId = 1;
    bool _disposed = false;
};

}  // namespace Engine
