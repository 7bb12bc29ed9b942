#include "engine/core/Lifespan.h"

#include <vector>

namespace Engine {

// The slots of the lifespans in use on this thread. A view names a slot and the generation it saw; ending a
// lifespan moves its slot to the next generation and frees it for the next lifespan, so views of it read as
// ended from then on. Slot 0 is never used (the empty view). The table is never released: a view can be
// asked at any moment, also after every runtime has ended.
struct LifespanTable {
    struct Slot {
        std::uint32_t Generation = 1;
        std::uint32_t NextFree = 0;
        LifespanLink* First = nullptr;
        LifespanLink* Last = nullptr;
    };

    std::vector<Slot> Slots = std::vector<Slot>(1);
    std::uint32_t FreeHead = 0;

    static LifespanTable& Get() {
        thread_local LifespanTable* table = new LifespanTable;
        return *table;
    }

    std::uint32_t Take() {
        if (FreeHead != 0) {
            const std::uint32_t slot = FreeHead;
            FreeHead = Slots[slot].NextFree;
            Slots[slot].NextFree = 0;
            return slot;
        }
        Slots.emplace_back();
        return static_cast<std::uint32_t>(Slots.size() - 1);
    }

    void Release(std::uint32_t slot) {
        Slots[slot].NextFree = FreeHead;
        FreeHead = slot;
    }

    void Link(std::uint32_t slot, LifespanLink& link) {
        link.Detach();
        Slot& s = Slots[slot];
        link._slot = slot;
        link._previous = s.Last;
        link._next = nullptr;
        if (s.Last != nullptr) {
            s.Last->_next = &link;
        } else {
            s.First = &link;
        }
        s.Last = &link;
    }

    void Unlink(LifespanLink& link) {
        Slot& s = Slots[link._slot];
        if (link._previous != nullptr) {
            link._previous->_next = link._next;
        } else {
            s.First = link._next;
        }
        if (link._next != nullptr) {
            link._next->_previous = link._previous;
        } else {
            s.Last = link._previous;
        }
        link._previous = nullptr;
        link._next = nullptr;
        link._slot = 0;
    }
};

void LifespanLink::Detach() noexcept {
    if (_slot != 0) {
        LifespanTable::Get().Unlink(*this);
    }
}

bool LifespanRef::IsAlive() const {
    if (_slot == 0) {
        return false;
    }
    const LifespanTable& table = LifespanTable::Get();
    return _slot < table.Slots.size() && table.Slots[_slot].Generation == _generation;
}

bool LifespanRef::Attach(LifespanLink& link) const {
    if (!IsAlive()) {
        return false;
    }
    LifespanTable::Get().Link(_slot, link);
    return true;
}

std::uint32_t Lifespan::Slot() const {
    if (_own == 0 && !_ended) {
        LifespanTable& table = LifespanTable::Get();
        _own = table.Take();
        _generation = table.Slots[_own].Generation;
    }
    return _own;
}

LifespanRef Lifespan::Ref() const {
    if (_ended) {
        return {};
    }
    const std::uint32_t slot = Slot();
    return LifespanRef(slot, _generation);
}

void Lifespan::Attach(LifespanLink& link) const {
    if (_ended) {
        link.Detach();
        link.Ended();
        return;
    }
    LifespanTable::Get().Link(Slot(), link);
}

void Lifespan::EndWith(const Lifespan& parent) {
    if (this == &parent) {
        return;
    }
    parent.Attach(*this);
}

void Lifespan::End() {
    if (_ended) {
        return;
    }
    _ended = true;
    Detach();  // from a lifespan it was tied to
    if (_own == 0) {
        return;
    }
    LifespanTable& table = LifespanTable::Get();
    ++table.Slots[_own].Generation;
    // Each link is taken off before it is told, so a link may end, attach or destroy others meanwhile.
    while (LifespanLink* link = table.Slots[_own].First) {
        table.Unlink(*link);
        link->Ended();
    }
    table.Release(_own);
    _own = 0;
}

}  // namespace Engine
