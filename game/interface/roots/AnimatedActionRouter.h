#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/data/Schema.h"
#include "game/interface/roots/IActionLifetimeRouter.h"
#include "game/interface/roots/Unshared.h"

namespace Kelvadon::Core::UI {

// A router driven by animation events: the animator's clips call OnStarted (when _callOnStarted is off)
// and OnCompleted (at the end of the show and hide clips). One pending action per slot; Init replaces what
// is pending, and a replaced action never runs.
class AnimatedActionRouter : public Engine::Behaviour, public IActionLifetimeRouter {
public:
    AnimatedActionRouter() = default;
    AnimatedActionRouter(const AnimatedActionRouter& other) = default;

    void Init(std::function<void()> onStarted, std::function<void()> onCompleted) override;
    // Runs the pending started action, if any, and clears its slot.
    void OnStarted();
    // Runs the pending completed action, if any, and clears its slot.
    void OnCompleted();

    static void Describe(Engine::Schema<AnimatedActionRouter>& schema) {
        schema.Field("_callOnStarted", &AnimatedActionRouter::_callOnStarted);
    }

protected:
    void OnDestroyed() override;

private:
    bool _callOnStarted = true;
    Unshared<std::function<void()>> _started;
    Unshared<std::function<void()>> _completed;
};

}  // namespace Kelvadon::Core::UI
