#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/core/Component.h"

namespace Engine {

// dynamic_cast<T*>(component), remembered per dynamic type. Component lookups (GetComponent and its
// family) run over every component of many objects in every frame, and a failing dynamic_cast walks the
// class hierarchy comparing type names. A cast of one most-derived type to T always gives the same offset
// from the start of the object (or always fails), so after the first cast of a type the answer is a table
// look-up: typeid and the object's start both come from its vtable. The table is per thread and per T,
// small and fixed (a type whose slot another type took is cast again, never answered wrongly).
template <class T>
T* ComponentCast(Component* component) {
    if (component == nullptr) {
        return nullptr;
    }
    struct Entry {
        const std::type_info* Type = nullptr;
        std::ptrdiff_t Offset = 0;
        bool Casts = false;
    };
    static thread_local std::array<Entry, 64> cache{};
    const std::type_info* type = &typeid(*component);
    Entry& entry = cache[(reinterpret_cast<std::uintptr_t>(type) >> 4) % cache.size()];
    auto* start = static_cast<std::byte*>(dynamic_cast<void*>(component));
    if (entry.Type != type) {
        T* cast = dynamic_cast<T*>(component);
        entry.Type = type;
        entry.Casts = cast != nullptr;
        entry.Offset = cast != nullptr ? reinterpret_cast<const std::byte*>(cast) - start : 0;
        return cast;
    }
    return entry.Casts ? reinterpret_cast<T*>(start + entry.Offset) : nullptr;
}

}  // namespace Engine
