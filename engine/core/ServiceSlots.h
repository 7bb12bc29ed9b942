/*
 * Keeps at most one object per type: a vector holds the objects in order of creation, and a map
 * leads from the type to the position in that vector. Lookups go through Find, and GetOrCreate
 * falls back to Set on first use. Because the map stores positions, slots leave only from the
 * back, in Clear.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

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
        auto it = _index.find(std::type_index(typeid(T)));
        return it == _index.end() ? nullptr : static_cast<T*>(_slots[it->second].Object.get());
    }

    template <class T>
    T& Get() const {
        if (T* found = Find<T>()) {
            return *found;
        }
        throw std::logic_error(std::string("no runtime service of type ") + typeid(T).name());
    }

    // The object must not be null. A replacement takes over the old slot and so its place in the
    // destruction order; references to the replaced object dangle afterwards.
    template <class T>
    T& Set(std::unique_ptr<T> object) {
        T& ref = *object;
        const std::type_index key(typeid(T));
        // The conversion keeps the deleter for T, so the right destructor runs although the slot
        // knows only void.
        std::shared_ptr<void> holder(std::move(object));
        if (auto it = _index.find(key); it != _index.end()) {
            _slots[it->second].Object = std::move(holder);
        } else {
            _index.emplace(key, _slots.size());
            _slots.push_back(Slot{std::move(holder)});
        }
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
            _slots.back().Object.reset();
            _slots.pop_back();
        }
        _index.clear();
    }

private:
    struct Slot {
        std::shared_ptr<void> Object;
    };
    std::vector<Slot> _slots;
    std::unordered_map<std::type_index, std::size_t> _index;
};

}  // namespace Engine
