#pragma once

#include "engine/di/Deps.h"
#include "engine/di/Id.h"
#include "engine/physics/Collider.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/shooting/BulletFacade.h"
#include "game/combat/shooting/ShootingHandler.h"
#include "game/combat/states/IState.h"

namespace Kelvadon::Game::Player {
class PlayerInputHandler;
class PlayerReloadHandler;
class PlayerRotationHandler;
class PlayerTunables;
class PlayerView;
}  // namespace Kelvadon::Game::Player

namespace Kelvadon::Game::Player::States {

class PlayerStatesMachine;

// Standing and shooting at the nearest visible hostile: a volley whenever none runs and the reload is over,
// turning to the detector's choice while a volley runs. The joystick breaks the attack off at once, a
// hostile out of sight ends it; leaving the state ends the volley (and starts the reload when a shot was
// fired).
class PlayerAttackState : public Shooting::ShootingHandler, public Enemy::States::IState {
public:
    using Inject =
        Engine::Deps<PlayerInputHandler&, PlayerView&, EnemyDetector&, PlayerTunables&,
                     PlayerRotationHandler&, Engine::Id<"PlayerBullet", Shooting::BulletFacade::Factory&>,
                     DamageSystem::DamageHandler&, PlayerStatesMachine&, PlayerReloadHandler&>;
    PlayerAttackState(PlayerInputHandler& inputHandler, PlayerView& view, EnemyDetector& enemyDetector,
                      PlayerTunables& tunables, PlayerRotationHandler& rotationHandler,
                      Shooting::BulletFacade::Factory& bulletFactory,
                      DamageSystem::DamageHandler& damageHandler, PlayerStatesMachine& statesMachine,
                      PlayerReloadHandler& reloadHandler)
        : _inputHandler(inputHandler),
          _view(view),
          _enemyDetector(enemyDetector),
          _tunables(tunables),
          _rotationHandler(rotationHandler),
          _bulletFactory(bulletFactory),
          _damageHandler(damageHandler),
          _statesMachine(statesMachine),
          _reloadHandler(reloadHandler) {}

    // The model can shoot and the detector's choice lies strictly within the attack radius.
    bool CanAttack() const;
    // Whether a volley runs now.
    bool IsShooting() const { return IsFiringProcess; }
    // The reload: seconds still to run (0 or less once over), and whether it is over.
    float ReloadLeftTime() const;
    bool CanFire() const;
    // The selected tier's values in force.
    const PlayerTunables& Tunables() const { return _tunables; }

    void StopShooting() override;
    void SpawnBullet() override;

    void EnterState() override;
    void ExitState() override;
    void Update() override;
    void FixedUpdate() override {}

protected:
    const Shooting::ShootSettings& Settings() const override;
    void StartFire() override;

private:
    void LookAtTarget(const Engine::Collider& collider);

    PlayerInputHandler& _inputHandler;
    PlayerView& _view;
    EnemyDetector& _enemyDetector;
    PlayerTunables& _tunables;
    PlayerRotationHandler& _rotationHandler;
    Shooting::BulletFacade::Factory& _bulletFactory;
    DamageSystem::DamageHandler& _damageHandler;
    PlayerStatesMachine& _statesMachine;
    PlayerReloadHandler& _reloadHandler;
};

}  // namespace Kelvadon::Game::Player::States
