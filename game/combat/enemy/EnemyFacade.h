#pragma once

#include "engine/async/Routine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/di/Injectable.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/enemy/EnemyCommonSettings.h"
#include "game/combat/enemy/EnemyRegistry.h"
#include "game/combat/enemy/HostileHealthSubscription.h"
#include "game/combat/enemy/IEnemy.h"
#include "game/combat/enemy/states/EnemyState.h"
#include "game/combat/shooting/IShootingHandler.h"

namespace Kelvadon::Game::Enemy {

class EnemyAlertHandler;
class EnemyView;
namespace States {
class EnemyAttackState;
class EnemyStatesMachine;
}  // namespace States

// The root component of an enemy robot, on the object that carries its hit collider: the enemy as the rest
// of the game sees it. It registers in the EnemyRegistry when it starts and leaves it when it dies; a hit
// alerts the hostiles around and sends the enemy to the chase unless it is attacking; its death ends the
// volley, plays the death and, once the hit effect has played, destroys the whole enemy.
class EnemyFacade : public Engine::Behaviour, public IEnemy, public Engine::Injectable<EnemyFacade> {
public:
    EnemyFacade() = default;

    void Construct(States::EnemyStatesMachine& statesMachine, DamageSystem::DamageHandler& damageHandler,
                   EnemyRegistry& enemyRegistry, EnemyCommonSettings& commonSettings,
                   States::EnemyAttackState& attackState, EnemyView& view, EnemyDetector& enemyDetector,
                   EnemyAlertHandler& alertHandler);

    States::EnemyState CurrentState() const;
    // The attack state, whose volleys the model's animation event fires.
    Shooting::IShootingHandler& ShootingHandler() const;

    // Unless attacking, the enemy starts chasing.
    void AlertAboutEnemy() override;
    Engine::Collider* Collider() const override;
    UI::AttackSelector::SelectType SelectType() const override;
    void SetSelectType(UI::AttackSelector::SelectType type) override;
    // A boss starts chasing; any other enemy is already at work.
    void StartAttack() override;

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void OnHealthChanged(int delta);
    void OnDead();
    Engine::Routine WaitForDeath(float seconds);
    void RequireInjected() const;

    States::EnemyStatesMachine* _statesMachine = nullptr;
    EnemyView* _view = nullptr;
    EnemyCommonSettings* _commonSettings = nullptr;
    DamageSystem::DamageHandler* _damageHandler = nullptr;
    EnemyRegistry* _enemyRegistry = nullptr;
    States::EnemyAttackState* _attackState = nullptr;
    EnemyDetector* _enemyDetector = nullptr;
    EnemyAlertHandler* _alertHandler = nullptr;
    HostileHealthSubscription _healthSubscription;
};

}  // namespace Kelvadon::Game::Enemy
