#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/di/Injectable.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/enemy/EnemyRegistry.h"
#include "game/combat/enemy/HostileHealthSubscription.h"
#include "game/combat/enemy/IEnemy.h"
#include "game/combat/shooting/IShootingHandler.h"
#include "game/combat/turret/TurretCommonSettings.h"
#include "game/combat/turret/states/TurretState.h"

namespace Kelvadon::Game::Enemy {
class EnemyAlertHandler;
}

namespace Kelvadon::Game::Turret {

class TurretView;
namespace States {
class TurretAttackState;
class TurretStatesMachine;
}  // namespace States

// The root component of a turret, on the object that carries its hit collider: a stationary hostile that
// registers in the EnemyRegistry when it starts and leaves it when it dies. A hit alerts the hostiles
// around; its death ends the volley and shows the destroyed turret, which stays where it is. Alerts and the
// level's start change nothing.
class TurretFacade : public Engine::Behaviour, public Enemy::IEnemy, public Engine::Injectable<TurretFacade> {
public:
    TurretFacade() = default;

    void Construct(States::TurretStatesMachine& statesMachine, TurretView& view,
                   TurretCommonSettings& commonSettings, DamageSystem::DamageHandler& damageHandler,
                   Enemy::EnemyRegistry& enemyRegistry, EnemyDetector& enemyDetector,
                   Enemy::EnemyAlertHandler& alertHandler, States::TurretAttackState& attackState);

    States::TurretState CurrentState() const;
    // The attack state, whose volleys the gun's animation event fires.
    Shooting::IShootingHandler& ShootingHandler() const;

    void AlertAboutEnemy() override {}
    Engine::Collider* Collider() const override;
    UI::AttackSelector::SelectType SelectType() const override;
    void SetSelectType(UI::AttackSelector::SelectType type) override;
    void StartAttack() override {}

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void OnHealthChanged(int delta);
    void OnDead();
    void RequireInjected() const;

    States::TurretStatesMachine* _statesMachine = nullptr;
    TurretView* _view = nullptr;
    TurretCommonSettings* _commonSettings = nullptr;
    DamageSystem::DamageHandler* _damageHandler = nullptr;
    Enemy::EnemyRegistry* _enemyRegistry = nullptr;
    States::TurretAttackState* _attackState = nullptr;
    EnemyDetector* _enemyDetector = nullptr;
    Enemy::EnemyAlertHandler* _alertHandler = nullptr;
    Enemy::HostileHealthSubscription _healthSubscription;
};

}  // namespace Kelvadon::Game::Turret
