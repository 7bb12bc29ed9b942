#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/di/TypeId.h"

namespace Engine {

// The container's signal bus. Signals are plain types declared on one bus (the project container's);
// every container below has a bus of its own that forwards to it. Subscribing, unsubscribing and firing
// work on any bus; handlers run synchronously inside the firing, in subscription order, whichever bus
// they were subscribed through. A subscription is a Subscription (engine/core/Event.h), which ends when it
// is destroyed or reset. A handler added during a firing is first called by the next firing; one ended
// during a firing is not called any more. Disposing a bus (its context ended) ends every subscription made
// through it. Firing or subscribing to a signal that no bus above declares fails
// with the signal's name. Once a firing as deeply nested with as many handlers has run, firing allocates
// nothing.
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

    // Subscribes a callable taking `const TSignal&` or nothing, until the subscription given back ends.
    template <class TSignal, class Handler>
    Subscription Subscribe(Handler handler) {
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
        return Subscription(_ends, Add(TypeIdOf<TSignal>(), std::move(call)));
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
    struct Handler {
        std::uint64_t Id = 0;
        TypeId Signal = nullptr;
        std::function<void(const void*)> Call;
        SignalBus* Through = nullptr;
        SignalBus* Declaring = nullptr;
        bool Alive = true;
    };
    using HandlerPtr = std::shared_ptr<Handler>;
    // The handlers a firing in progress calls, in a list kept for the next firing as deeply nested.
    class Firing;

    // Ends the subscriptions of this bus by number, for as long as the bus lives.
    struct Ends : Detail::SubscriptionSource {
        explicit Ends(SignalBus& bus) : Bus(bus) {}
        void End(std::uint64_t id) override { Bus.End(id); }
        SignalBus& Bus;
    };

    SignalBus* FindDeclaring(TypeId signal) const;
    SignalBus& RequireDeclaring(TypeId signal, std::string_view action) const;
    std::uint64_t Add(TypeId signal, std::function<void(const void*)> call);
    void Remove(const HandlerPtr& handler);
    void End(std::uint64_t id);
    void FireRaw(TypeId signal, const void* value);
    std::size_t HandlerCountRaw(TypeId signal) const;

    SignalBus* _parent;
    std::unordered_map<TypeId, std::vector<HandlerPtr>> _declarations;
    std::vector<HandlerPtr> _subscriptions;
    std::uint64_t _nextId = 1;
    bool _disposed = false;
    std::shared_ptr<Ends> _ends = std::make_shared<Ends>(*this);
};

}  // namespace Engine
