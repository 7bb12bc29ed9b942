#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"
#include "engine/di/Injectable.h"
#include "engine/di/SignalBus.h"

namespace Kelvadon::Game::UI {

// The root panel of the in-game interface: hidden from its start until the level starts.
class GameUIHandler : public Engine::Behaviour, public Engine::Injectable<GameUIHandler> {
public:
    GameUIHandler() = default;

    void Construct(Engine::SignalBus& signalBus);
    // Shows the panel.
    void OnLevelStarted();

    static void Describe(Engine::Schema<GameUIHandler>& schema) {
        schema.Required("_ui", &GameUIHandler::_ui);
    }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    Engine::SceneObject& Ui() const;

    Engine::Ref<Engine::SceneObject> _ui;
    Engine::SignalBus* _signalBus = nullptr;
    Engine::Subscription _subscription;
};

}  // namespace Kelvadon::Game::UI
