#pragma once

#include "engine/di/Deps.h"
#include "engine/di/Id.h"
#include "engine/physics/Collider.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/enemy/HostileShootingHandler.h"
#include "game/combat/shooting/BulletFacade.h"
#include "game/combat/shooting/ShootSettings.h"
#include "game/combat/states/IState.h"
#include "game/combat/turret/TurretCommonSettings.h"
#include "game/combat/turret/TurretView.h"

namespace Kelvadon::Game::Enemy {
class EnemyAlertHandler;
}

namespace Kelvadon::Game::Turret::States {

class TurretStatesMachine;

// Open and fighting: entering it shows the turret, turns its hit collider on and alerts the hostiles around.
// A running volley keeps its own target and the rotating part faces it; a new volley starts whenever the
// reload is over and the detector sees a target; between volleys the turret faces a target in reach and
// closes (Patrol) once there is none. Leaving the state ends the volley (and starts the reload when a shot
// was fired). A dead turret does nothing more.
class TurretAttackState : public Enemy::HostileShootingHandler<TurretView>, public Enemy::States::IState {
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
        : HostileShootingHandler(view, enemyDetector, bulletFactory, damageHandler, reloadingHandler,
                                 shootSettings, commonSettings.AttackRadius),
          _statesMachine(statesMachine),
          _commonSettings(commonSettings),
          _damageHandler(damageHandler),
          _alertHandler(alertHandler) {}

    void EnterState() override;
    void ExitState() override;
    void Update() override;
    void FixedUpdate() override {}

private:
    TurretStatesMachine& _statesMachine;
    TurretCommonSettings& _commonSettings;
    DamageSystem::DamageHandler& _damageHandler;
    Enemy::EnemyAlertHandler& _alertHandler;
};

}  // namespace Kelvadon::Game::Turret::States
