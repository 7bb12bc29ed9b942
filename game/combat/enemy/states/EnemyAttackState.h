#pragma once

#include "engine/di/Deps.h"
#include "engine/di/Id.h"
#include "engine/physics/Collider.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/enemy/EnemyCommonSettings.h"
#include "game/combat/enemy/EnemyView.h"
#include "game/combat/enemy/HostileShootingHandler.h"
#include "game/combat/shooting/BulletFacade.h"
#include "game/combat/shooting/ShootSettings.h"
#include "game/combat/states/IState.h"

namespace Kelvadon::Game::Player {
class PlayerFacade;
}

namespace Kelvadon::Game::Enemy {
class EnemyAlertHandler;
}

namespace Kelvadon::Game::Enemy::States {

class EnemyStatesMachine;

// Standing and shooting volleys at the seen target. A running volley keeps aiming at its own target; a new
// one starts whenever the reload is over and the detector sees a target (at any distance it sees); between
// volleys the enemy faces the target while it stays in reach, and chases again once it is not. The player's
// death sends the enemy back to its patrol. Leaving the state ends the volley (and starts the reload when a
// shot was fired).
class EnemyAttackState : public HostileShootingHandler<EnemyView>, public IState {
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
        : HostileShootingHandler(view, enemyDetector, bulletFactory, damageHandler, reloadingHandler,
                                 shootSettings, commonSettings.AttackRadius),
          _statesMachine(statesMachine),
          _commonSettings(commonSettings),
          _player(player),
          _alertHandler(alertHandler) {}

    void EnterState() override;
    void ExitState() override;
    void Update() override;
    void FixedUpdate() override {}

private:
    EnemyStatesMachine& _statesMachine;
    EnemyCommonSettings& _commonSettings;
    Player::PlayerFacade& _player;
    EnemyAlertHandler& _alertHandler;
};

}  // namespace Kelvadon::Game::Enemy::States
