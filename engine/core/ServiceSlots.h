#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {
inline std::atomic<std::size_t> g_nextServiceId{0};

// A small number of its own for each service type, given on first use in the process; runtimes find their
// object of a type by it, without hashing the type.
template <class T>
std::size_t ServiceId() {
    static const std::size_t id = g_nextServiceId.fetch_add(1, std::memory_order_relaxed);
    return id;
}
}  // namespace Detail

// Per-runtime state of engine modules (the physics world, the task scheduler, the tween manager...), one
// object per type. Objects are destroyed in the reverse order of their creation.
class ServiceSlots {
public:
    ServiceSlots() = default;
    ServiceSlots(const ServiceSlots&) = delete;
    ServiceSlots& operator=(const ServiceSlots&) = delete;
    ~ServiceSlots() { Clear(); }

    template <class T>
    T* Find() const {
        const std::size_t id = Detail::ServiceId<T>();
        return id < _byId.size() ? static_cast<T*>(_byId[id]) : nullptr;
    }

    template <class T>
    T& Get() const {
        if (T* found = Find<T>()) {
            return *found;
        }
        throw std::logic_error(std::string("no runtime service of type ") + typeid(T).name());
    }

    template <class T>
    T& Set(std::unique_ptr<T> object) {
        T& ref = *object;
        const std::size_t id = Detail::ServiceId<T>();
        if (id >= _byId.size()) {
            _byId.resize(id + 1, nullptr);
            _slotOf.resize(id + 1, kNoSlot);
        }
        std::shared_ptr<void> holder(std::move(object));
        if (_slotOf[id] != kNoSlot) {
            _slots[_slotOf[id]].Object = std::move(holder);
        } else {
            _slotOf[id] = _slots.size();
            _slots.push_back(Slot{std::move(holder), id});
        }
        _byId[id] = &ref;
        return ref;
    }

    // The arguments are ignored when the object exists. A service that T's constructor creates
    // gets the earlier slot and so outlives T.
    template <class T, class... Args>
    T& GetOrCreate(Args&&... args) {
        if (T* found = Find<T>()) {
            return *found;
        }
        return Set<T>(std::make_unique<T>(std::forward<Args>(args)...));
    }

    void Clear() {
        while (!_slots.empty()) {
            // Its destructor still finds it; the services made after it are gone already.
            _slots.back().Object.reset();
            _byId[_slots.back().Id] = nullptr;
            _slotOf[_slots.back().Id] = kNoSlot;
            _slots.pop_back();
        }
        _byId.clear();
        _slotOf.clear();
    }

private:
    struct Slot {
        std::shared_ptr<void> Object;
        std::size_t Id;
    };
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

    std::vector<Slot> _slots;
    // By service id: the object, and its place in _slots.
    std::vector<void*> _byId;
    std::vector<std::size_t> _slotOf;
};

}  // namespace Engine
