#pragma once

#include <optional>

#include "engine/animation/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"
#include "engine/di/Injectable.h"
#include "game/combat/player/PlayerFacade.h"

namespace Kelvadon::Game::UI {

// Flashes whenever the player's robot loses health (a change of 0 counts, a heal does not): its object is
// shown and its clip played from the start. It never hides its object again; the clip decides what stays
// visible.
class PlayerDamageIndicator : public Engine::Behaviour, public Engine::Injectable<PlayerDamageIndicator> {
public:
    PlayerDamageIndicator() = default;

    void Construct(Player::PlayerFacade& player);
    void OnHealthChanged(int delta);

    static void Describe(Engine::Schema<PlayerDamageIndicator>& schema) {
        schema.Required("_animation", &PlayerDamageIndicator::_animation);
    }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    Engine::Animation& Clip() const;

    Engine::Ref<Engine::Animation> _animation;
    Player::PlayerFacade* _player = nullptr;
    Engine::Ref<DamageSystem::DamageHandler> _health;
    Engine::Subscription _subscription;
};

}  // namespace Kelvadon::Game::UI
