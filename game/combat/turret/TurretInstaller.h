#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/enemy/HostileInstaller.h"
#include "game/combat/turret/TurretConfig.h"
#include "game/combat/turret/TurretFacade.h"
#include "game/combat/turret/TurretView.h"

namespace Kelvadon::Game::Turret {

// Fills a turret's own container: its parts, the configuration's records (shared with every turret of the
// configuration), the state machine and its states, the alert handler and the reload timer. The binding
// order is the order of initialisation and ticks: the machine before the reload timer.
class TurretInstaller : public Enemy::HostileInstaller {
public:
    TurretInstaller() = default;

    void InstallBindings() override;

    static void Describe(Engine::Schema<TurretInstaller>& schema) {
        schema.Field("_preset", &TurretInstaller::_preset)
            .Field("_facade", &TurretInstaller::_facade)
            .Field("_view", &TurretInstaller::_view)
            .Field("_enemyDetector", &TurretInstaller::_enemyDetector)
            .Field("_damageHandler", &TurretInstaller::_damageHandler);
    }

private:
    TurretConfig* _preset = nullptr;
    Engine::Ref<TurretFacade> _facade;
    Engine::Ref<TurretView> _view;
    Engine::Ref<EnemyDetector> _enemyDetector;
    Engine::Ref<DamageSystem::DamageHandler> _damageHandler;
};

}  // namespace Kelvadon::Game::Turret
