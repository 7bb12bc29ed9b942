#pragma once

#include "engine/di/Injectable.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/enemy/EnemyRegistry.h"
#include "game/combat/enemy/HostileFacade.h"
#include "game/combat/turret/TurretCommonSettings.h"
#include "game/combat/turret/states/TurretState.h"
#include "game/combat/turret/states/TurretStatesMachine.h"

namespace Kelvadon::Game::Turret {

class TurretView;
namespace States {
class TurretAttackState;
}  // namespace States

// The root component of a turret, on the object that carries its hit collider: a stationary hostile that
// registers in the EnemyRegistry when it starts and leaves it when it dies. A hit alerts the hostiles
// around; its death ends the volley and shows the destroyed turret, which stays where it is. Alerts and the
// level's start change nothing.
class TurretFacade : public Enemy::HostileFacade<States::TurretStatesMachine, TurretView,
                                                 TurretCommonSettings, States::TurretAttackState>,
                     public Engine::Injectable<TurretFacade> {
public:
    TurretFacade();
    ~TurretFacade() override;

    void Construct(States::TurretStatesMachine& statesMachine, TurretView& view,
                   TurretCommonSettings& commonSettings, DamageSystem::DamageHandler& damageHandler,
                   Enemy::EnemyRegistry& enemyRegistry, EnemyDetector& enemyDetector,
                   Enemy::EnemyAlertHandler& alertHandler, States::TurretAttackState& attackState);

protected:
    void OnStart() override;

private:
    void OnDead() override;
};

}  // namespace Kelvadon::Game::Turret
