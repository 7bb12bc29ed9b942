#pragma once

#include "engine/di/Deps.h"
#include "engine/di/Id.h"
#include "engine/physics/Collider.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/enemy/EnemyCommonSettings.h"
#include "game/combat/shooting/BulletFacade.h"
#include "game/combat/shooting/ShootSettings.h"
#include "game/combat/shooting/ShootingHandler.h"
#include "game/combat/states/IState.h"

namespace Kelvadon::Game::Player {
class PlayerFacade;
}

namespace Kelvadon::Game::Enemy {
class EnemyAlertHandler;
class EnemyReloadingHandler;
class EnemyView;
}  // namespace Kelvadon::Game::Enemy

namespace Kelvadon::Game::Enemy::States {

class EnemyStatesMachine;

// Standing and shooting volleys at the seen target. A running volley keeps aiming at its own target; a new
// one starts whenever the reload is over and the detector sees a target (at any distance it sees); between
// volleys the enemy faces the target while it stays in reach, and chases again once it is not. The player's
// death sends the enemy back to its patrol. Leaving the state ends the volley (and starts the reload when a
// shot was fired).
class EnemyAttackState : public Shooting::ShootingHandler, public IState {
public:
    using Inject = Engine::Deps<EnemyStatesMachine&, EnemyCommonSettings&, Player::PlayerFacade&, EnemyView&,
                                EnemyDetector&, Engine::Id<"EnemyBullets", Shooting::BulletFacade::Factory&>,
                                DamageSystem::DamageHandler&, Shooting::ShootSettings&, EnemyAlertHandler&,
                                EnemyReloadingHandler&>;
    EnemyAttackState(EnemyStatesMachine& statesMachine, EnemyCommonSettings& commonSettings,
                     Player::PlayerFacade& player, EnemyView& view, EnemyDetector& enemyDetector,
                     Shooting::BulletFacade::Factory& bulletFactory,
                     DamageSystem::DamageHandler& damageHandler, Shooting::ShootSettings& shootSettings,
                     EnemyAlertHandler& alertHandler, EnemyReloadingHandler& reloadingHandler)
        : _statesMachine(statesMachine),
          _commonSettings(commonSettings),
          _player(player),
          _view(view),
          _enemyDetector(enemyDetector),
          _bulletFactory(bulletFactory),
          _damageHandler(damageHandler),
          _shootSettings(shootSettings),
          _alertHandler(alertHandler),
          _reloadingHandler(reloadingHandler) {}

    // The model can shoot, the detector sees a target, and the target lies strictly within the attack
    // radius.
    bool CanAttack() const;
    // Whether a volley runs now.
    bool IsShooting() const { return IsFiringProcess; }
    // Whether a shot was fired in the last volley started.
    bool HasFired() const { return WasFiring; }

    const Shooting::ShootSettings& Settings() const override { return _shootSettings; }
    void StartShooting(Engine::Collider& target) override;
    void StopShooting() override;
    void SpawnBullet() override;

    void EnterState() override;
    void ExitState() override;
    void Update() override;
    void FixedUpdate() override {}

protected:
    void StartFire() override;

private:
    void LookAtTarget(const Engine::Collider& target);

    EnemyStatesMachine& _statesMachine;
    EnemyCommonSettings& _commonSettings;
    Player::PlayerFacade& _player;
    EnemyView& _view;
    EnemyDetector& _enemyDetector;
    Shooting::BulletFacade::Factory& _bulletFactory;
    DamageSystem::DamageHandler& _damageHandler;
    Shooting::ShootSettings& _shootSettings;
    EnemyAlertHandler& _alertHandler;
    EnemyReloadingHandler& _reloadingHandler;
};

}  // namespace Kelvadon::Game::Enemy::States
