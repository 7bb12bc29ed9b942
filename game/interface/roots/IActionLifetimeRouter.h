#pragma once

#include <functional>

namespace Kelvadon::Core::UI {

// Tells when an animated transition starts and ends: Init runs onStarted (which fires the animator trigger)
// at the moment the router chooses, and onCompleted when the transition has ended.
class IActionLifetimeRouter {
public:
    virtual ~IActionLifetimeRouter() = default;
    virtual void Init(std::function<void()> onStarted, std::function<void()> onCompleted) = 0;
};

}  // namespace Kelvadon::Core::UI
