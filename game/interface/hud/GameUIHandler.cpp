/*
 * Hides the panel in OnStart and shows it when LevelStarted is signalled; Construct must run
 * first, as it supplies the bus.
 */
#include "game/interface/hud/GameUIHandler.h"

#include "engine/di/ConfigurationError.h"
#include "game/foundation/signals/LevelStarted.h"

namespace Kelvadon::Game::UI {

void GameUIHandler::Construct(Engine::SignalBus& signalBus) {
    Engine::Required(*this, _ui, "_ui");
    _signalBus = &signalBus;
}

void GameUIHandler::OnStart() {
    Ui().SetActive(false);
    _subscription = _signalBus->Subscribe<Core::LevelStarted>([this] { OnLevelStarted(); });
}

void GameUIHandler::OnLevelStarted() {
    Ui().SetActive(true);
}

void GameUIHandler::OnDestroyed() {
    // The handler captures this, so the subscription must not outlive the object.
    _subscription.Reset();
}

Engine::SceneObject& GameUIHandler::Ui() const {
    return *_ui;
}

}  // namespace Kelvadon::Game::UI
