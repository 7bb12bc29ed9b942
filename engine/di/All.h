#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// A dependency on every binding of a contract, in binding order (containers above first).
template <class T>
class All {
public:
    using Type = std::remove_const_t<T>;

    All() = default;
    explicit All(std::vector<T*> items) : _items(std::move(items)) {}

    const std::vector<T*>& Get() const { return _items; }
    operator const std::vector<T*>&() const { return _items; }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    T* operator[](std::size_t index) const { return _items[index]; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    std::vector<T*> _items;
};

}  // namespace Engine
