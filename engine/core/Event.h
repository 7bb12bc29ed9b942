#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

struct EventToken {
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    friend bool operator==(EventToken, EventToken) = default;
};

// Multicast notification. Subscribers run in subscription order; subscribing twice calls twice; an event
// without subscribers does nothing; subscriptions added or removed while the event is being raised take
// effect from the next raise. Raising allocates nothing. Copying an event gives one without subscribers.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    EventToken Subscribe(Handler handler) {
        auto next = std::make_shared<List>(_list ? *_list : List{});
        EventToken token{++_lastId};
        next->push_back(Entry{token.Id, std::make_shared<Handler>(std::move(handler))});
        _list = std::move(next);
        return token;
    }

    // Removes the subscription of the token; an unknown or empty token changes nothing.
    void Unsubscribe(EventToken token) {
        if (!_list || !token) {
            return;
        }
        auto next = std::make_shared<List>();
        next->reserve(_list->size());
        for (const auto& entry : *_list) {
            if (entry.Id != token.Id) {
                next->push_back(entry);
            }
        }
        _list = std::move(next);
    }

    void Clear() { _list.reset(); }

    std::size_t SubscriberCount() const { return _list ? _list->size() : 0; }

    void Raise(Args... args) const {
        if (!_list) {
            return;
        }
        std::shared_ptr<const List> snapshot = _list;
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

    std::shared_ptr<const List> _list;
    std::uint64_t _lastId = 0;
};

}  // namespace Engine
