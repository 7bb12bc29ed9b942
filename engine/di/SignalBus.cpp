/*
 * Delivers a fired value to handlers along a chain of buses, where the nearest bus that declares a
 * signal holds its handler list. A handler record is shared by two lists: that one, which firing
 * reads, and the list of the bus it was subscribed through, which is used to end it. Remove takes
 * a record out of both, while its Alive flag reaches the copy a firing in progress still holds. A
 * signal must be declared before it is subscribed to or fired.
 */
#include "engine/di/SignalBus.h"

#include <algorithm>
#include <deque>
#include <string>

#include "engine/di/ContainerError.h"

namespace Engine {

SignalBus::SignalBus(SignalBus* parent) : _parent(parent) {}

SignalBus::~SignalBus() {
    Dispose();
    // Subscriptions that outlive the bus end nothing.
    _ends.reset();
}

void SignalBus::DeclareRaw(TypeId signal) {
    // Only this bus is checked: a signal may also be declared above, and the nearer declaration
    // then hides that one from this bus and those below.
    if (_declarations.contains(signal)) {
        throw ContainerError("the signal " + std::string(signal->Name()) + " is declared twice on one bus");
    }
    _declarations.emplace(signal, std::vector<HandlerPtr>{});
}

SignalBus* SignalBus::FindDeclaring(TypeId signal) const {
    for (const SignalBus* bus = this; bus != nullptr; bus = bus->_parent) {
        if (bus->_declarations.contains(signal)) {
            return const_cast<SignalBus*>(bus);
        }
    }
    return nullptr;
}

SignalBus& SignalBus::RequireDeclaring(TypeId signal, std::string_view action) const {
    SignalBus* declaring = FindDeclaring(signal);
    if (declaring == nullptr) {
        throw ContainerError("cannot " + std::string(action) + " the signal " + std::string(signal->Name()) +
                             ": it is not declared (DeclareSignal in the project container)");
    }
    return *declaring;
}

std::uint64_t SignalBus::Add(TypeId signal, std::function<void(const void*)> call) {
    if (_disposed) {
        throw ContainerError("cannot subscribe to the signal " + std::string(signal->Name()) +
                             ": the context of this signal bus has ended");
    }
    SignalBus& declaring = RequireDeclaring(signal, "subscribe to");
    auto handler = std::make_shared<Handler>();
    handler->Id = _nextId++;
    handler->Signal = signal;
    handler->Call = std::move(call);
    handler->Through = this;
    handler->Declaring = &declaring;
    declaring._declarations[signal].push_back(handler);
    _subscriptions.push_back(handler);
    return handler->Id;
}

void SignalBus::Remove(const HandlerPtr& handler) {
    handler->Alive = false;
    // Declaring is null once the declaring bus was disposed and emptied its lists; then only the
    // subscriber's side is left to prune.
    if (handler->Declaring != nullptr) {
        auto& handlers = handler->Declaring->_declarations[handler->Signal];
        handlers.erase(std::remove(handlers.begin(), handlers.end(), handler), handlers.end());
        handler->Declaring = nullptr;
    }
    auto& own = handler->Through->_subscriptions;
    own.erase(std::remove(own.begin(), own.end(), handler), own.end());
}

void SignalBus::End(std::uint64_t id) {
    for (const HandlerPtr& handler : _subscriptions) {
        if (handler->Alive && handler->Id == id) {
            // The pointer is copied because Remove erases the very list element `handler` refers
            // to while it still searches with that pointer.
            Remove(HandlerPtr(handler));
            return;
        }
    }
}

// A handler may fire again, and may end the context of the bus it fires on, so the lists live apart from
// any bus: one per depth of nested firings, in a deque, whose elements stay where they are while it grows.
class SignalBus::Firing {
public:
    Firing() : _handlers(Take()) {}
    ~Firing() {
        // Cleared before the depth is given back: a handler released here that fires again nests deeper.
        _handlers.clear();
        --Depth();
    }
    Firing(const Firing&) = delete;
    Firing& operator=(const Firing&) = delete;

    std::vector<HandlerPtr>& Handlers() { return _handlers; }

private:
    static std::deque<std::vector<HandlerPtr>>& Lists() {
        thread_local std::deque<std::vector<HandlerPtr>> lists;
        return lists;
    }
    static std::size_t& Depth() {
        thread_local std::size_t depth = 0;
        return depth;
    }
    static std::vector<HandlerPtr>& Take() {
        std::deque<std::vector<HandlerPtr>>& lists = Lists();
        std::size_t& depth = Depth();
        if (depth == lists.size()) {
            lists.emplace_back();
        }
        // A firing inside a firing takes the next list: the outer one uses index 0 and leaves the
        // depth at 1, the inner one uses index 1. Lists stay after use, so their capacity is
        // reused.
        return lists[depth++];
    }

    std::vector<HandlerPtr>& _handlers;
};

void SignalBus::FireRaw(TypeId signal, const void* value) {
    SignalBus& declaring = RequireDeclaring(signal, "fire");
    const std::vector<HandlerPtr>& live = declaring._declarations.find(signal)->second;
    // The handlers there are now: one added by a handler is first called by the next firing.
    Firing firing;
    std::vector<HandlerPtr>& handlers = firing.Handlers();
    // After this copy the loop reads nothing from a bus, so a handler may change the live list or
    // end the bus. The copied pointers also keep a callable alive while it runs, even when it ends
    // its own subscription.
    handlers.assign(live.begin(), live.end());
    for (const HandlerPtr& handler : handlers) {
        if (handler->Alive) {
            handler->Call(value);
        }
    }
}

std::size_t SignalBus::SubscriptionCount() const {
    // A disposed declaring bus marks handlers of other buses dead without taking them out of their
    // lists, so the plain size could be too high.
    return static_cast<std::size_t>(std::count_if(_subscriptions.begin(), _subscriptions.end(),
                                                  [](const HandlerPtr& handler) { return handler->Alive; }));
}

std::size_t SignalBus::HandlerCountRaw(TypeId signal) const {
    const SignalBus* declaring = FindDeclaring(signal);
    if (declaring == nullptr) {
        return 0;
    }
    return declaring->_declarations.at(signal).size();
}

void SignalBus::Dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    // Remove erases from _subscriptions, so the loop walks a copy.
    const std::vector<HandlerPtr> own = _subscriptions;
    for (const HandlerPtr& handler : own) {
        Remove(handler);
    }
    // What is left here was subscribed through other buses. A null Declaring keeps their later
    // Remove calls from reaching into this bus, which may be gone by then. The signals stay
    // declared, with empty lists.
    for (auto& [signal, handlers] : _declarations) {
        for (const HandlerPtr& handler : handlers) {
            handler->Alive = false;
            handler->Declaring = nullptr;
        }
        handlers.clear();
    }
}

}  // namespace Engine
