#include "game/interface/hud/PlayerDamageIndicator.h"

namespace Kelvadon::Game::UI {

void PlayerDamageIndicator::Construct(Player::PlayerFacade& player) {
    _player = &player;
}

void PlayerDamageIndicator::OnStart() {
    _health = &_player->DamageHandler();
    _subscription = _health->HealthChanged.Subscribe([this](int delta) { OnHealthChanged(delta); });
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
