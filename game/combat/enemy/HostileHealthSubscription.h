#pragma once

#include <optional>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/damage/DamageHandler.h"

namespace Kelvadon::Game::Enemy {

// A hostile's two subscriptions to its health, Dead first and then HealthChanged, so that on a hit the
// hostile hears of its death only after it has heard of the loss. They end with Unsubscribe, which does
// nothing for a handler that has been destroyed already.
class HostileHealthSubscription {
public:
    template <class OnDead, class OnHealthChanged>
    void Subscribe(DamageSystem::DamageHandler& handler, OnDead&& onDead, OnHealthChanged&& onHealthChanged) {
        Unsubscribe();
        _handler = &handler;
        _dead = handler.Dead.Subscribe(std::forward<OnDead>(onDead));
        _healthChanged = handler.HealthChanged.Subscribe(std::forward<OnHealthChanged>(onHealthChanged));
    }

    void Unsubscribe() {
        if (DamageSystem::DamageHandler* handler = _handler.Get()) {
            if (_dead) {
                handler->Dead.Unsubscribe(*_dead);
            }
            if (_healthChanged) {
                handler->HealthChanged.Unsubscribe(*_healthChanged);
            }
        }
        _handler.Reset();
        _dead.reset();
        _healthChanged.reset();
    }

private:
    Engine::Ref<DamageSystem::DamageHandler> _handler;
    std::optional<Engine::EventToken> _dead;
    std::optional<Engine::EventToken> _healthChanged;
};

}  // namespace Kelvadon::Game::Enemy
