/*
 * Turns key presses or direct calls into level signals on the injected bus; Construct has to run
 * first, since both operations fire through the pointer it stores.
 */
#include "game/app/startup/GameTestActions.h"

#include "engine/input/InputState.h"
#include "game/foundation/signals/LevelCleared.h"
#include "game/foundation/signals/LevelFinished.h"
#include "game/foundation/signals/PlayerDied.h"

namespace Kelvadon::_Development {

void GameTestActions::Construct(Engine::SignalBus& signalBus) {
    _signalBus = &signalBus;
}

void GameTestActions::LoadNextLevel() {
    _signalBus->Fire<Core::LevelCleared>();
    _signalBus->Fire<Core::LevelFinished>();
}

void GameTestActions::ReloadLevel() {
    _signalBus->Fire<Core::PlayerDied>();
}

void GameTestActions::OnUpdate() {
    const Engine::InputState& input = Engine::InputState::Of(GetRuntime());
    // None means no key is assigned and skips the query. The two checks are independent, so
    // pressing both keys in one frame also fires PlayerDied, after the two success signals.
    if (_loadNextLevelKey != Engine::KeyCode::None && input.GetKeyDown(_loadNextLevelKey)) {
        LoadNextLevel();
    }
    if (_reloadLevelKey != Engine::KeyCode::None && input.GetKeyDown(_reloadLevelKey)) {
        ReloadLevel();
    }
}

}  // namespace Kelvadon::_Development
