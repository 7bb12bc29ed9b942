#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {

// What a subscription ends: the list of an event or a signal bus, by the subscription's number.
class SubscriptionSource {
public:
    virtual ~SubscriptionSource() = default;
    virtual void End(std::uint64_t id) = 0;
};

}  // namespace Detail

// One subscription to an Event or to a signal of a SignalBus. It is move-only and ends when it is destroyed,
// reset or assigned over, so an owner that keeps it as a member is unsubscribed when the owner goes; ending
// it after its event or bus is gone does nothing.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<Detail::SubscriptionSource> source, std::uint64_t id)
        : _source(std::move(source)), _id(id) {}
    Subscription(Subscription&& other) noexcept
        : _source(std::move(other._source)), _id(std::exchange(other._id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _source = std::move(other._source);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Ends the subscription now; an ended one stays ended.
    void Reset() {
        if (_id == 0) {
            return;
        }
        if (std::shared_ptr<Detail::SubscriptionSource> source = _source.lock()) {
            source->End(_id);
        }
        _source.reset();
        _id = 0;
    }

    // Whether it was made and not ended (its event may be gone since).
    explicit operator bool() const { return _id != 0; }

private:
    std::weak_ptr<Detail::SubscriptionSource> _source;
    std::uint64_t _id = 0;
};

// Multicast notification. Subscribers run in subscription order; subscribing twice calls twice; an event
// without subscribers does nothing; subscriptions added or ended while the event is being raised take
// effect from the next raise. Raising allocates nothing. Copying an event gives one without subscribers.
//
// Subscribe gives the Subscription that keeps the handler; SubscribeForever is for a handler that lives as
// long as the event itself (both belong to one object), which ends with the event.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    Subscription Subscribe(Handler handler) {
        const std::uint64_t id = Add(std::move(handler));
        return Subscription(_core, id);
    }

    void SubscribeForever(Handler handler) { Add(std::move(handler)); }

    void Clear() {
        if (_core) {
            _core->Entries.reset();
        }
    }

    std::size_t SubscriberCount() const { return _core && _core->Entries ? _core->Entries->size() : 0; }

    void Raise(Args... args) const {
        if (!_core || !_core->Entries) {
            return;
        }
        std::shared_ptr<const List> snapshot = _core->Entries;
        for (const auto& entry : *snapshot) {
            (*entry.Fn)(args...);
        }
    }

    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        std::uint64_t Id;
        std::shared_ptr<Handler> Fn;
    };
    using List = std::vector<Entry>;

    struct Core : Detail::SubscriptionSource {
        std::shared_ptr<const List> Entries;
        std::uint64_t LastId = 0;

        void End(std::uint64_t id) override {
            if (!Entries) {
                return;
            }
            auto next = std::make_shared<List>();
            next->reserve(Entries->size());
            for (const auto& entry : *Entries) {
                if (entry.Id != id) {
                    next->push_back(entry);
                }
            }
            Entries = std::move(next);
        }
    };

    std::uint64_t Add(Handler handler) {
        if (!_core) {
            _core = std::make_shared<Core>();
        }
        auto next = std::make_shared<List>(_core->Entries ? *_core->Entries : List{});
        const std::uint64_t id = ++_core->LastId;
        next->push_back(Entry{id, std::make_shared<Handler>(std::move(handler))});
        _core->Entries = std::move(next);
        return id;
    }

    std::shared_ptr<Core> _core;
};

}  // namespace Engine
