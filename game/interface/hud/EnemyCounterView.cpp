#include "game/interface/hud/EnemyCounterView.h"

#include <fmt/format.h>

#include "game/interface/hud/CounterViews.h"

namespace Kelvadon::Game::UI {

using Counter = Detail::RegistryCounter<Enemy::EnemyRegistry>;

void EnemyCounterView::Construct(Enemy::EnemyRegistry& registry) {
    _registry = &registry;
}

void EnemyCounterView::OnStart() {
    Counter::Subscribe(*this, "EnemyCounterView", _registry, _subscription, [this] { OnCountChanged(); });
    UpdateView();
}

void EnemyCounterView::OnCountChanged() {
    UpdateView();
}

void EnemyCounterView::UpdateView() {
    Counter::Text(*this, "EnemyCounterView", _counterText).SetText(fmt::format("{0}", _registry->Count()));
}

void EnemyCounterView::OnDestroyed() {
    _subscription.Reset();
}

}  // namespace Kelvadon::Game::UI
