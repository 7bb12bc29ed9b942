#include "game/interface/hud/UnitCounterView.h"

#include <string>

#include "game/interface/hud/CounterViews.h"

namespace Kelvadon::Game::UI {

using Counter = Detail::RegistryCounter<Units::UnitRegistry>;

void UnitCounterView::Construct(Units::UnitRegistry& registry) {
    _registry = &registry;
}

void UnitCounterView::OnStart() {
    Counter::Subscribe(*this, "UnitCounterView", _registry, _subscription, [this] { OnCountChanged(); });
    UpdateView();
}

void UnitCounterView::OnCountChanged() {
    UpdateView();
}

void UnitCounterView::UpdateView() {
    Counter::Text(*this, "UnitCounterView", _counterText).SetText(std::to_string(_registry->Count()));
}

void UnitCounterView::OnDestroyed() {
    _subscription.Reset();
}

}  // namespace Kelvadon::Game::UI
