#include "game/interface/hud/PlayerDamageIndicator.h"

#include "engine/core/NullReferenceError.h"

namespace Kelvadon::Game::UI {

void PlayerDamageIndicator::Construct(Player::PlayerFacade& player) {
    _player = &player;
}

void PlayerDamageIndicator::OnStart() {
    if (_player == nullptr) {
        throw Engine::NullReferenceError("PlayerDamageIndicator on \"" + GetSceneObject().Name() +
                                         "\" was never injected");
    }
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
    if (!_animation) {
        throw Engine::NullReferenceError("PlayerDamageIndicator on \"" + GetSceneObject().Name() +
                                         "\": _animation is not set");
    }
    return *_animation;
}

}  // namespace Kelvadon::Game::UI
