#pragma once

#include <cstdint>
#include <utility>

namespace Engine {

class Lifespan;

// Something that ends with a lifespan: a task that took it, a lifespan tied to it. When the lifespan ends,
// the link is taken off it and told once; a link destroyed first takes itself off.
class LifespanLink {
public:
    // `ended` is called with the link when its lifespan ends, after the link was taken off it.
    using EndedCall = void (*)(LifespanLink& link);
    explicit LifespanLink(EndedCall ended) : _ended(ended) {}
    LifespanLink(const LifespanLink&) = delete;
    LifespanLink& operator=(const LifespanLink&) = delete;

    bool IsAttached() const { return _slot != 0; }
    // Takes the link off its lifespan without telling it.
    void Detach() noexcept;

protected:
    ~LifespanLink() { Detach(); }

private:
    void Ended() { _ended(*this); }

    friend class Lifespan;
    friend class LifespanRef;
    friend struct LifespanTable;

    EndedCall _ended;
    LifespanLink* _previous = nullptr;
    LifespanLink* _next = nullptr;
    std::uint32_t _slot = 0;
};

// A weak view of a lifespan: whether it still lasts. Plain data (two numbers), so a callback that holds one
// stays small enough for std::function to keep without allocating. An empty view counts as ended.
class LifespanRef {
public:
    LifespanRef() = default;

    bool IsAlive() const;
    explicit operator bool() const { return IsAlive(); }
    // Attaches the link when the lifespan still lasts; false (and nothing attached) when it has ended.
    bool Attach(LifespanLink& link) const;

    friend bool operator==(const LifespanRef&, const LifespanRef&) = default;

private:
    friend class Lifespan;
    LifespanRef(std::uint32_t slot, std::uint32_t generation) : _slot(slot), _generation(generation) {}

    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

// How long an owner lasts, for what it started and cannot reach any more: tasks that took it stop where they
// wait and never run on (engine/async Task.h, OwnedBy), callbacks wrapped by Guard run nothing, lifespans
// tied to it end with it. It ends once, by End or when its owner destroys it; what attaches afterwards ends
// at once.
//
// A behaviour's ends when it is destroyed; a container's when its context is disposed, and so do the
// lifespans of the objects it makes (HasLifespan). A copy is a new, running lifespan: it belongs to the
// copy of its owner. Once warm, making, ending and viewing lifespans allocates nothing.
class Lifespan : private LifespanLink {
public:
    Lifespan() : LifespanLink(&Lifespan::ParentEnded) {}
    Lifespan(const Lifespan&) noexcept : Lifespan() {}
    Lifespan& operator=(const Lifespan&) noexcept { return *this; }
    ~Lifespan() { End(); }

    // Ends the lifespan: every link attached is told, in the order they attached. Further calls do nothing.
    void End();
    bool IsEnded() const { return _ended; }

    LifespanRef Ref() const;
    // Attaches the link; a link given to an ended lifespan is told at once.
    void Attach(LifespanLink& link) const;
    // This lifespan ends when `parent` does (and, as always, when it is ended or destroyed itself).
    void EndWith(const Lifespan& parent);

    // `handler` wrapped to run only while this lifespan lasts.
    template <class F>
    auto Guard(F handler) const {
        return [lifespan = Ref(), handler = std::move(handler)](auto&&... args) mutable {
            if (lifespan.IsAlive()) {
                handler(std::forward<decltype(args)>(args)...);
            }
        };
    }

private:
    static void ParentEnded(LifespanLink& link) { static_cast<Lifespan&>(link).End(); }
    std::uint32_t Slot() const;

    mutable std::uint32_t _own = 0;  // its slot, taken on first use
    mutable std::uint32_t _generation = 0;
    bool _ended = false;
};

// A base for objects whose waits and callbacks must end with them. The object's lifespan ends when the
// object is destroyed, and, for an object a container made, when the container's context is disposed.
class HasLifespan {
public:
    Lifespan& GetLifespan() { return _lifespan; }
    const Lifespan& GetLifespan() const { return _lifespan; }

protected:
    HasLifespan() = default;
    HasLifespan(const HasLifespan&) = default;
    HasLifespan& operator=(const HasLifespan&) = default;
    ~HasLifespan() = default;

private:
    Lifespan _lifespan;
};

}  // namespace Engine
