/*
 * Fills the open-addressing table behind ComponentCast and keeps a per-thread count of the casts
 * it could not answer.
 */
#include "engine/core/ComponentCast.h"

namespace Engine::Detail {

void CastTable::Insert(const CastEntry& entry) {
    // At most half the slots are used, so probing always meets an empty one: with 32 slots, the
    // 17th type doubles the table to 64.
    if ((_count + 1) * 2 > _entries.size()) {
        std::vector<CastEntry> old = std::move(_entries);
        _entries.assign(old.empty() ? 32 : old.size() * 2, CastEntry{});
        _count = 0;
        for (const CastEntry& kept : old) {
            if (kept.Type != nullptr) {
                Insert(kept);
            }
        }
    }
    const std::size_t mask = _entries.size() - 1;
    std::size_t i = Slot(entry.Type, mask);
    while (_entries[i].Type != nullptr && _entries[i].Type != entry.Type) {
        i = (i + 1) & mask;
    }
    if (_entries[i].Type == nullptr) {
        ++_count;
    }
    _entries[i] = entry;
}

std::uint64_t& ComponentCastMisses() {
    static thread_local std::uint64_t misses = 0;
    return misses;
}

}  // namespace Engine::Detail
