#pragma once

#include "engine/di/IFixedTickable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/di/SignalBus.h"
#include "game/combat/enemy/EnemyCommonSettings.h"
#include "game/combat/enemy/states/EnemyState.h"
#include "game/combat/states/StatesMachine.h"

namespace Kelvadon::Game::Enemy::States {

class EnemyIdleState;
class EnemyPatrolState;
class EnemyFollowState;
class EnemyAttackState;

// Decides what an enemy robot does: stand, patrol, chase the player or shoot. It enters the preset's
// StartState when the enemy's container initialises, then runs the current state's Update each frame and
// its FixedUpdate each physics step, also after the enemy's death until its object is destroyed.
class EnemyStatesMachine : public StatesMachine<EnemyState>,
                           public Engine::IInitializable,
                           public Engine::ITickable,
                           public Engine::IFixedTickable {
public:
    EnemyStatesMachine() = default;

    // The signal bus is accepted and not used.
    void Construct(Engine::SignalBus& signalBus, EnemyIdleState& idleState, EnemyPatrolState& patrolState,
                   EnemyFollowState& followState, EnemyAttackState& attackState,
                   EnemyCommonSettings& commonSettings);

    void Initialize() override { ChangeState(_commonSettings->StartState); }
    void Tick() override { UpdateCurrentState(); }
    void FixedTick() override { FixedUpdateCurrentState(); }

private:
    EnemyCommonSettings* _commonSettings = nullptr;
};

}  // namespace Kelvadon::Game::Enemy::States
