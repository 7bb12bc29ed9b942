#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Schema.h"
#include "engine/di/Injectable.h"
#include "engine/di/SignalBus.h"
#include "engine/input/KeyCodeJson.h"

namespace Kelvadon::_Development {

// A developer's test buttons for the level flow: its two operations can be called by designer events (a
// button's click, an input timeline's tap) and by their keys.
class GameTestActions : public Engine::Behaviour, public Engine::Injectable<GameTestActions> {
public:
    GameTestActions() = default;
    GameTestActions(const GameTestActions& other) = default;

    void Construct(Engine::SignalBus& signalBus);

    // Fires LevelCleared, then LevelFinished: the whole success path.
    void LoadNextLevel();
    // Fires PlayerDied: the failure path.
    void ReloadLevel();

    static void Describe(Engine::Schema<GameTestActions>& schema) {
        schema.Field("_loadNextLevelKey", &GameTestActions::_loadNextLevelKey)
            .Field("_reloadLevelKey", &GameTestActions::_reloadLevelKey);
    }

protected:
    void OnUpdate() override;

private:
    Engine::SignalBus* _signalBus = nullptr;
    Engine::KeyCode _loadNextLevelKey = Engine::KeyCode::None;
    Engine::KeyCode _reloadLevelKey = Engine::KeyCode::None;
};

}  // namespace Kelvadon::_Development
