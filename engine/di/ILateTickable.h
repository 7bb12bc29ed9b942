#pragma once

namespace Engine {

// Lifecycle interface of objects bound in a container. Called once per frame in the late phase, after the
// behaviours' late updates.
class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

}  // namespace Engine
