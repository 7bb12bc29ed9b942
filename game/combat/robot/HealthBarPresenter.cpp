/*
 * Keeps a health bar in step with one bound handler: Init subscribes and draws once, then each
 * health change redraws text and fill from the handler's current values.
 */
#include "game/combat/robot/HealthBarPresenter.h"

#include <string>

namespace Kelvadon::Game::UI {

void HealthBarPresenter::Init(DamageSystem::DamageHandler& damageHandler) {
    UnSubscribe();
    _damageHandler.Handler = &damageHandler;
    _damageHandler.Subscription =
        damageHandler.HealthChanged.Subscribe([this](int delta) { OnHealthChanged(delta); });
    UpdateView();
}

void HealthBarPresenter::UnSubscribe() {
    _damageHandler.Subscription.Reset();
}

void HealthBarPresenter::OnDestroyed() {
    // The subscribed callback captures this bar, so it must not outlive it.
    UnSubscribe();
}

void HealthBarPresenter::OnHealthChanged(int delta) {
    // Only a loss makes a popup, and delta is passed on still negative; a gain just redraws.
    if (delta < 0) {
        if (DamageSystem::DamageHandler* handler = _damageHandler.Handler.Get()) {
            handler->ShowDamage(delta, GetTransform().Position());
        }
    }
    UpdateView();
}

void HealthBarPresenter::UpdateView() {
    const DamageSystem::DamageHandler* handler = _damageHandler.Handler.Get();
    if (handler == nullptr) {
        return;
    }
    if (Engine::Text* text = _healthText.Get()) {
        text->SetText(std::to_string(handler->Health()));
    }
    if (Engine::Transform* fill = _fill.Get()) {
        // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give 0.
        fill->SetLocalScale(glm::vec3(
            static_cast<float>(handler->Health()) / static_cast<float>(handler->MaxHealth()), 1.0f, 1.0f));
    }
}

}  // namespace Kelvadon::Game::UI
