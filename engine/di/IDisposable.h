#pragma once

namespace Engine {

// Lifecycle interface of objects bound in a container. Called once when its container ends.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Engine
