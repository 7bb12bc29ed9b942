#pragma once

namespace Engine {

// Lifecycle interface of objects bound in a container. Called once when its container has been built, before
// the first tick.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace Engine
