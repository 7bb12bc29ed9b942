/*
 * Mirrors the registry's count as text, through a subscription held from start to destruction.
 */
#include "game/interface/hud/UnitCounterView.h"

#include <string>

#include "engine/di/ConfigurationError.h"

namespace Kelvadon::Game::UI {

void UnitCounterView::Construct(Units::UnitRegistry& registry) {
    Engine::Required(*this, _counterText, "_counterText");
    _registry = &registry;
}

void UnitCounterView::OnStart() {
    _subscription = _registry->CountChanged.Subscribe([this] { OnCountChanged(); });
    // The event reports later changes only, so the count reached before the start is written here.
    UpdateView();
}

void UnitCounterView::OnCountChanged() {
    UpdateView();
}

void UnitCounterView::UpdateView() {
    _counterText->SetText(std::to_string(_registry->Count()));
}

void UnitCounterView::OnDestroyed() {
    _subscription.Reset();
}

}  // namespace Kelvadon::Game::UI
