#pragma once

namespace Engine {

// Lifecycle interface of objects bound in a container. Called once per frame in the update phase, after the
// behaviours' updates.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

}  // namespace Engine
