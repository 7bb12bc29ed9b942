#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/data/Schema.h"
#include "game/interface/roots/IActionLifetimeRouter.h"

namespace Kelvadon::Core::UI {

// A router that starts a transition at once and reports it complete after a fixed delay of scaled game
// time, as a routine of this component (destroying or deactivating it first cancels the completion).
class DelayedActionRouter : public Engine::Behaviour, public IActionLifetimeRouter {
public:
    static constexpr const char* DisplayName = "Delay";

    void Init(std::function<void()> onStarted, std::function<void()> onCompleted) override;

    float DelaySeconds() const { return _delay; }

    static void Describe(Engine::Schema<DelayedActionRouter>& schema) {
        schema.Field("_delay", &DelayedActionRouter::_delay);
    }

protected:
    void OnDestroyed() override;

private:
    float _delay = 0.2f;  // designers choose it from 0 up
};

}  // namespace Kelvadon::Core::UI
