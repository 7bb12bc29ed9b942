#pragma once

#include "engine/di/Deps.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/states/IState.h"
#include "game/combat/turret/TurretCommonSettings.h"

namespace Kelvadon::Game::Turret {
class TurretView;
}

namespace Kelvadon::Game::Turret::States {

class TurretAttackState;
class TurretStatesMachine;

// Waiting: closed (hidden, hit collider off) unless DoNotHide keeps it open; it opens into Attack once a
// living turret can attack the target it sees.
class TurretPatrolState : public Enemy::States::IState {
public:
    using Inject = Engine::Deps<TurretStatesMachine&, TurretView&, TurretAttackState&,
                                DamageSystem::DamageHandler&, TurretCommonSettings&>;
    TurretPatrolState(TurretStatesMachine& statesMachine, TurretView& view, TurretAttackState& attackState,
                      DamageSystem::DamageHandler& damageHandler, TurretCommonSettings& commonSettings)
        : _statesMachine(statesMachine),
          _view(view),
          _attackState(attackState),
          _damageHandler(damageHandler),
          _commonSettings(commonSettings) {}

    void EnterState() override;
    void ExitState() override {}
    void Update() override;
    void FixedUpdate() override {}

private:
    TurretStatesMachine& _statesMachine;
    TurretView& _view;
    TurretAttackState& _attackState;
    DamageSystem::DamageHandler& _damageHandler;
    TurretCommonSettings& _commonSettings;
};

}  // namespace Kelvadon::Game::Turret::States
