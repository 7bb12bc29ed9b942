#pragma once

#include "engine/async/Routine.h"
#include "engine/di/Injectable.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/enemy/EnemyCommonSettings.h"
#include "game/combat/enemy/EnemyRegistry.h"
#include "game/combat/enemy/HostileFacade.h"
#include "game/combat/enemy/states/EnemyState.h"
#include "game/combat/enemy/states/EnemyStatesMachine.h"

namespace Kelvadon::Game::Enemy {

class EnemyView;
namespace States {
class EnemyAttackState;
}  // namespace States

// The root component of an enemy robot, on the object that carries its hit collider: the enemy as the rest
// of the game sees it. It registers in the EnemyRegistry when it starts and leaves it when it dies; a hit
// alerts the hostiles around and sends the enemy to the chase unless it is attacking; its death ends the
// volley, plays the death and, once the hit effect has played, destroys the whole enemy.
class EnemyFacade : public HostileFacade<States::EnemyStatesMachine, EnemyView, EnemyCommonSettings,
                                         States::EnemyAttackState>,
                    public Engine::Injectable<EnemyFacade> {
public:
    EnemyFacade();
    ~EnemyFacade() override;

    void Construct(States::EnemyStatesMachine& statesMachine, DamageSystem::DamageHandler& damageHandler,
                   EnemyRegistry& enemyRegistry, EnemyCommonSettings& commonSettings,
                   States::EnemyAttackState& attackState, EnemyView& view, EnemyDetector& enemyDetector,
                   EnemyAlertHandler& alertHandler);

    // Unless attacking, the enemy starts chasing.
    void AlertAboutEnemy() override;
    // A boss starts chasing; any other enemy is already at work.
    void StartAttack() override;

private:
    void OnHealthChanged(int delta) override;
    void OnDead() override;
    Engine::Routine WaitForDeath(float seconds);
};

}  // namespace Kelvadon::Game::Enemy
