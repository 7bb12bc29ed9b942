/*
 * Lets a provider field stand for a RootBehavior component, forwarding every call to it. It keeps
 * no shown state of its own, so several routers to one component agree.
 */
#include "game/interface/roots/RootBehaviorRouter.h"

#include <utility>

#include "engine/core/NullReferenceError.h"

namespace Kelvadon::Core::UI {

bool RootBehaviorRouter::IsActive() const {
    return RequireBehavior().IsActive();
}

void RootBehaviorRouter::Show(std::function<void()> onComplete) {
    // Ends in the component's TryShow, so onComplete is dropped when the root already counts as
    // shown.
    RequireBehavior().Show(std::move(onComplete));
}

void RootBehaviorRouter::Hide(std::function<void()> onComplete) {
    RequireBehavior().Hide(std::move(onComplete));
}

void RootBehaviorRouter::HideInstantly() {
    RequireBehavior().HideInstantly();
}

RootBehavior& RootBehaviorRouter::RequireBehavior() const {
    RootBehavior* behavior = _behavior.Get();
    if (behavior == nullptr) {
        throw Engine::NullReferenceError("RootBehaviorRouter: _behavior is not set");
    }
    return *behavior;
}

}  // namespace Kelvadon::Core::UI
