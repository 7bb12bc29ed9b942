#pragma once

#include "engine/di/Deps.h"
#include "engine/di/Id.h"
#include "engine/physics/Collider.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/shooting/BulletFacade.h"
#include "game/combat/shooting/ShootSettings.h"
#include "game/combat/shooting/ShootingHandler.h"
#include "game/combat/states/IState.h"
#include "game/combat/turret/TurretCommonSettings.h"

namespace Kelvadon::Game::Enemy {
class EnemyAlertHandler;
class EnemyReloadingHandler;
}  // namespace Kelvadon::Game::Enemy

namespace Kelvadon::Game::Turret {
class TurretView;
}

namespace Kelvadon::Game::Turret::States {

class TurretStatesMachine;

// Open and fighting: entering it shows the turret, turns its hit collider on and alerts the hostiles around.
// A running volley keeps its own target and the rotating part faces it; a new volley starts whenever the
// reload is over and the detector sees a target; between volleys the turret faces a target in reach and
// closes (Patrol) once there is none. Leaving the state ends the volley (and starts the reload when a shot
// was fired). A dead turret does nothing more.
class TurretAttackState : public Shooting::ShootingHandler, public Enemy::States::IState {
public:
    using Inject = Engine::Deps<TurretStatesMachine&, TurretCommonSettings&, TurretView&, EnemyDetector&,
                                Engine::Id<"EnemyBullets", Shooting::BulletFacade::Factory&>,
                                DamageSystem::DamageHandler&, Enemy::EnemyAlertHandler&,
                                Enemy::EnemyReloadingHandler&, Shooting::ShootSettings&>;
    TurretAttackState(TurretStatesMachine& statesMachine, TurretCommonSettings& commonSettings,
                      TurretView& view, EnemyDetector& enemyDetector,
                      Shooting::BulletFacade::Factory& bulletFactory,
                      DamageSystem::DamageHandler& damageHandler, Enemy::EnemyAlertHandler& alertHandler,
                      Enemy::EnemyReloadingHandler& reloadingHandler, Shooting::ShootSettings& shootSettings)
        : _statesMachine(statesMachine),
          _commonSettings(commonSettings),
          _view(view),
          _enemyDetector(enemyDetector),
          _bulletFactory(bulletFactory),
          _damageHandler(damageHandler),
          _alertHandler(alertHandler),
          _reloadingHandler(reloadingHandler),
          _shootSettings(shootSettings) {}

    // The turret has a shooting point, the detector sees a target, and the target lies strictly within the
    // attack radius.
    bool CanAttack() const;
    bool IsShooting() const { return IsFiringProcess; }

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

    TurretStatesMachine& _statesMachine;
    TurretCommonSettings& _commonSettings;
    TurretView& _view;
    EnemyDetector& _enemyDetector;
    Shooting::BulletFacade::Factory& _bulletFactory;
    DamageSystem::DamageHandler& _damageHandler;
    Enemy::EnemyAlertHandler& _alertHandler;
    Enemy::EnemyReloadingHandler& _reloadingHandler;
    Shooting::ShootSettings& _shootSettings;
};

}  // namespace Kelvadon::Game::Turret::States
