#include "game/interface/hud/GameUIHandler.h"

#include "engine/core/NullReferenceError.h"
#include "game/foundation/signals/LevelStarted.h"

namespace Kelvadon::Game::UI {

void GameUIHandler::Construct(Engine::SignalBus& signalBus) {
    _signalBus = &signalBus;
}

void GameUIHandler::OnStart() {
    Ui().SetActive(false);
    if (_signalBus == nullptr) {
        throw Engine::NullReferenceError("GameUIHandler on \"" + GetSceneObject().Name() +
                                         "\" was never injected");
    }
    _subscription = _signalBus->Subscribe<Core::LevelStarted>([this] { OnLevelStarted(); });
}

void GameUIHandler::OnLevelStarted() {
    Ui().SetActive(true);
}

void GameUIHandler::OnDestroyed() {
    _subscription.Reset();
}

Engine::SceneObject& GameUIHandler::Ui() const {
    if (!_ui) {
        throw Engine::NullReferenceError("GameUIHandler on \"" + GetSceneObject().Name() +
                                         "\": _ui is not set");
    }
    return *_ui;
}

}  // namespace Kelvadon::Game::UI
