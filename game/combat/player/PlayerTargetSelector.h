#pragma once

#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/ITickable.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/enemy/IEnemy.h"

namespace Kelvadon::Game::Player {

namespace States {
class PlayerAttackState;
}

// Marks the hostile the robot's detector sees nearest: its marker shows whether it is in reach. The marker
// of a hostile that is no longer chosen is hidden.
class PlayerTargetSelector : public Engine::ITickable {
public:
    using Inject = Engine::Deps<EnemyDetector&, States::PlayerAttackState&>;
    PlayerTargetSelector(EnemyDetector& enemyDetector, States::PlayerAttackState& attackState)
        : _enemyDetector(enemyDetector), _attackState(attackState) {}

    void Tick() override;
    // Hides the marker of the selected hostile (unless it is gone) and forgets it.
    void DeselectTarget();

    Enemy::IEnemy* SelectedTarget() const { return _selectedTarget.Get(); }

private:
    EnemyDetector& _enemyDetector;
    States::PlayerAttackState& _attackState;
    Engine::Ref<Enemy::IEnemy> _selectedTarget;
};

}  // namespace Kelvadon::Game::Player
