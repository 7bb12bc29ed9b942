/*
 * Construct stores the registry that OnStart subscribes to and reads, so it must run first;
 * OnDestroyed ends the subscription.
 */
#include "game/interface/hud/EnemyCounterView.h"

#include <fmt/format.h>

#include "engine/di/ConfigurationError.h"

namespace Kelvadon::Game::UI {

void EnemyCounterView::Construct(Enemy::EnemyRegistry& registry) {
    Engine::Required(*this, _counterText, "_counterText");
    _registry = &registry;
}

void EnemyCounterView::OnStart() {
    _subscription = _registry->CountChanged.Subscribe([this] { OnCountChanged(); });
    // Shows the count already reached, since the subscription only brings later changes.
    UpdateView();
}

void EnemyCounterView::OnCountChanged() {
    UpdateView();
}

void EnemyCounterView::UpdateView() {
    _counterText->SetText(fmt::format("{0}", _registry->Count()));
}

void EnemyCounterView::OnDestroyed() {
    _subscription.Reset();
}

}  // namespace Kelvadon::Game::UI
