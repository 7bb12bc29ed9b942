#pragma once

namespace Engine {

// Lifecycle interface of objects bound in a container. Called once per fixed step, after the behaviours'
// fixed updates.
class IFixedTickable {
public:
    virtual ~IFixedTickable() = default;
    virtual void FixedTick() = 0;
};

}  // namespace Engine
