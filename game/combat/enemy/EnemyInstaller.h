#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/enemy/EnemyAIPreset.h"
#include "game/combat/enemy/EnemyFacade.h"
#include "game/combat/enemy/EnemyView.h"
#include "game/combat/enemy/HostileInstaller.h"
#include "game/combat/enemy/states/EnemyPatrolState.h"

namespace Kelvadon::Game::Enemy {

// Fills an enemy robot's own container: its parts, the preset's records (shared with every enemy of the
// preset), its patrol points, the state machine and its states, the alert handler and the reload timer.
// The binding order is the order of initialisation and ticks: the machine before the reload timer. The
// player, the registry, the enemy bullets and the shared settings come from the containers above.
class EnemyInstaller : public HostileInstaller {
public:
    EnemyInstaller() = default;

    void InstallBindings() override;

    static void Describe(Engine::Schema<EnemyInstaller>& schema) {
        schema.Field("_preset", &EnemyInstaller::_preset)
            .Field("_facade", &EnemyInstaller::_facade)
            .Field("_view", &EnemyInstaller::_view)
            .Field("_patrolPoints", &EnemyInstaller::_patrolPoints)
            .Field("_enemyDetector", &EnemyInstaller::_enemyDetector)
            .Field("_damageHandler", &EnemyInstaller::_damageHandler);
    }

private:
    EnemyAIPreset* _preset = nullptr;
    Engine::Ref<EnemyFacade> _facade;
    Engine::Ref<EnemyView> _view;
    PatrolPoints _patrolPoints;
    Engine::Ref<EnemyDetector> _enemyDetector;
    Engine::Ref<DamageSystem::DamageHandler> _damageHandler;
};

}  // namespace Kelvadon::Game::Enemy
