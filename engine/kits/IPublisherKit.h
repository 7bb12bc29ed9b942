#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

// The publisher's analytics and adverts kit, as the game calls it. The game holds this interface so that
// tests can put a mock in its place; runs use PublisherKitStandIn.
class IPublisherKit {
public:
    virtual ~IPublisherKit() = default;

    // Registers a listener called once when the kit is ready (at once when it already is).
    virtual void AddReadyListener(std::function<void()> listener) = 0;
    // Starts the kit; it takes no parameters and initialises the analytics service kit itself.
    virtual void Initialize() = 0;
    // Whether the kit has reported ready.
    virtual bool IsReady() const = 0;

    // Level notifications by level number; no completion callback and no level name.
    virtual void LevelStarted(std::int64_t level) = 0;
    virtual void LevelCompleted(std::int64_t level) = 0;
    virtual void LevelFailed(std::int64_t level) = 0;
};

}  // namespace Engine
