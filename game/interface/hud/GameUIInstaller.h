#pragma once

#include "engine/core/Ref.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"
#include "engine/di/ComponentInstaller.h"
#include "game/interface/hud/EnemyCounterView.h"
#include "game/interface/hud/GameUIHandler.h"
#include "game/interface/hud/HeroSelectingPresenter.h"
#include "game/interface/hud/UnitCounterView.h"

namespace Kelvadon::Game::UI {

// Binds the heads-up display's components into the Game scene's container as instances: the root panel's
// handler, the robot choice panel, the unit counter and the hostile counter, in this order.
class GameUIInstaller : public Engine::ComponentInstaller {
public:
    GameUIInstaller() = default;

    // Each field left unset is refused (std::invalid_argument naming the field).
    void InstallBindings() override;

    static void Describe(Engine::Schema<GameUIInstaller>& schema) {
        schema.Required("_uiHandler", &GameUIInstaller::_uiHandler)
            .Required("_selectingPresenter", &GameUIInstaller::_selectingPresenter)
            .Required("_unitCounter", &GameUIInstaller::_unitCounter)
            .Required("_enemyCounter", &GameUIInstaller::_enemyCounter);
    }

private:
    Engine::Ref<GameUIHandler> _uiHandler;
    Engine::Ref<HeroSelectingPresenter> _selectingPresenter;
    Engine::Ref<UnitCounterView> _unitCounter;
    Engine::Ref<EnemyCounterView> _enemyCounter;
};

}  // namespace Kelvadon::Game::UI
