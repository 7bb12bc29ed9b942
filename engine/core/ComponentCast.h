#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

namespace Detail {

// What a cast of one most-derived type to one target type gives: it always fails, or always gives the same
// offset from the start of the object.
struct CastEntry {
    const std::type_info* Type = nullptr;
    std::ptrdiff_t Offset = 0;
    bool Casts = false;
};

// The casts to one target type by dynamic type: open addressing on the type_info's address, grown (never
// overwritten) when half full, so every dynamic type is cast once and answered from the table afterwards.
class CastTable {
public:
    const CastEntry* Find(const std::type_info* type) const {
        if (_entries.empty()) {
            return nullptr;
        }
        const std::size_t mask = _entries.size() - 1;
        for (std::size_t i = Slot(type, mask);; i = (i + 1) & mask) {
            const CastEntry& entry = _entries[i];
            if (entry.Type == type) {
                return &entry;
            }
            if (entry.Type == nullptr) {
                return nullptr;
            }
        }
    }

    void Insert(const CastEntry& entry);

private:
    static std::size_t Slot(const std::type_info* type, std::size_t mask) {
        const auto bits = reinterpret_cast<std::uintptr_t>(type);
        return static_cast<std::size_t>((bits >> 4) ^ (bits >> 13)) & mask;
    }

    std::vector<CastEntry> _entries;
    std::size_t _count = 0;
};

// How many casts this thread could not answer from a table (each one ran dynamic_cast).
std::uint64_t& ComponentCastMisses();

}  // namespace Detail

// dynamic_cast<T*>(component), remembered per dynamic type. Component lookups (GetComponent and its
// family) run over every component of many objects in every frame, and a failing dynamic_cast walks the
// class hierarchy comparing type names. A cast of one most-derived type to T always gives the same offset
// from the start of the object (or always fails), so after the first cast of a type the answer is a table
// look-up: typeid and the object's start both come from its vtable. The table is per thread and per T and
// keeps every type it has seen, so once the types a frame meets have been cast, frames run no dynamic_cast.
template <class T>
T* ComponentCast(Component* component) {
    if (component == nullptr) {
        return nullptr;
    }
    static thread_local Detail::CastTable table;
    const std::type_info* type = &typeid(*component);
    auto* start = static_cast<std::byte*>(dynamic_cast<void*>(component));
    if (const Detail::CastEntry* entry = table.Find(type)) {
        return entry->Casts ? reinterpret_cast<T*>(start + entry->Offset) : nullptr;
    }
    T* cast = dynamic_cast<T*>(component);
    ++Detail::ComponentCastMisses();
    table.Insert(Detail::CastEntry{
        type, cast != nullptr ? reinterpret_cast<const std::byte*>(cast) - start : 0, cast != nullptr});
    return cast;
}

}  // namespace Engine
