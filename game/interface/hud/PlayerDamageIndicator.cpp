/*
 * Replays a clip on health loss. Construct stores the player, then OnStart fetches its damage
 * handler and subscribes, so Construct must come first.
 */
#include "game/interface/hud/PlayerDamageIndicator.h"

#include "engine/di/ConfigurationError.h"

namespace Kelvadon::Game::UI {

void PlayerDamageIndicator::Construct(Player::PlayerFacade& player) {
    Engine::Required(*this, _animation, "_animation");
    _player = &player;
}

void PlayerDamageIndicator::OnStart() {
    _health = &_player->DamageHandler();
    _subscription = _health->HealthChanged.Subscribe([this](int delta) { OnHealthChanged(delta); });
    // Hiding comes after subscribing and leaves the subscription in place, so OnHealthChanged can
    // show the object again.
    GetSceneObject().SetActive(false);
    Clip().Play();
}

void PlayerDamageIndicator::OnHealthChanged(int delta) {
    if (delta > 0) {
        return;
    }
    GetSceneObject().SetActive(true);
    Clip().Play();
}

void PlayerDamageIndicator::OnDestroyed() {
    _subscription.Reset();
}

Engine::Animation& PlayerDamageIndicator::Clip() const {
    return *_animation;
}

}  // namespace Kelvadon::Game::UI
