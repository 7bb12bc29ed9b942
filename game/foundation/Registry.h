#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/core/Event.h"

namespace Kelvadon::Utils {

// The live objects of one kind, in the order in which they registered. Objects register and unregister
// themselves; subscribers hear of every change. A kind is a subclass that fixes T (UnitRegistry,
// EnemyRegistry). Membership is decided by T's own equality; the registry holds references only and never
// looks at whether its members still exist.
template <class T>
class Registry {
public:
    // Read-only, live view of the members in registration order. Changing the registry while a walk over the
    // view is under way makes the walk fail with std::logic_error.
    class View {
    public:
        class Iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = T;
            using difference_type = std::ptrdiff_t;
            using pointer = const T*;
            using reference = const T&;

            Iterator() = default;

            reference operator*() const {
                Check();
                return _registry->_objs[_index];
            }
            pointer operator->() const { return &**this; }
            Iterator& operator++() {
                Check();
                ++_index;
                return *this;
            }
            void operator++(int) { ++*this; }

            friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it.AtEnd(); }

        private:
            friend class View;
            Iterator(const Registry* registry, std::size_t index)
                : _registry(registry), _index(index), _version(registry->_version) {}

            bool AtEnd() const {
                Check();
                return _index >= _registry->_objs.size();
            }

            void Check() const {
                if (_registry->_version != _version) {
                    throw std::logic_error("the registry was changed while its members were being walked");
                }
            }

            const Registry* _registry = nullptr;
            std::size_t _index = 0;
            std::uint64_t _version = 0;
        };

        Iterator begin() const { return Iterator(_registry, 0); }
        std::default_sentinel_t end() const { return {}; }
        std::size_t size() const { return _registry->_objs.size(); }
        bool empty() const { return _registry->_objs.empty(); }

    private:
        friend class Registry;
        explicit View(const Registry* registry) : _registry(registry) {}
        const Registry* _registry;
    };

    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    View Obj() const { return View(this); }
    int Count() const { return static_cast<int>(_objs.size()); }

    // Appends obj and raises Added, then CountChanged; does nothing when obj is listed already.
    void Add(T obj) {
        if (std::find(_objs.begin(), _objs.end(), obj) != _objs.end()) {
            return;
        }
        _objs.push_back(obj);
        ++_version;
        Added.Raise(obj);
        CountChanged.Raise();
    }

    // Takes obj out (later members move up) and raises Removed, then CountChanged; does nothing when obj is
    // not listed.
    void Remove(T obj) {
        auto it = std::find(_objs.begin(), _objs.end(), obj);
        if (it == _objs.end()) {
            return;
        }
        _objs.erase(it);
        ++_version;
        Removed.Raise(obj);
        CountChanged.Raise();
    }

    Engine::Event<T> Added;
    Engine::Event<T> Removed;
    Engine::Event<> CountChanged;

protected:
    Registry() = default;
    ~Registry() = default;

private:
    std::vector<T> _objs;
    std::uint64_t _version = 0;
};

}  // namespace Kelvadon::Utils
