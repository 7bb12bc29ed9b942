#pragma once

#include "engine/di/Deps.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/enemy/EnemyCommonSettings.h"
#include "game/combat/states/IState.h"

namespace Kelvadon::Game::Enemy {
class EnemyView;
}

namespace Kelvadon::Game::Enemy::States {

class EnemyStatesMachine;

// Standing still. An enemy that sees the player starts chasing it, except a boss, which waits for the
// level's start, a hit or an alert.
class EnemyIdleState : public IState {
public:
    using Inject = Engine::Deps<EnemyStatesMachine&, EnemyCommonSettings&, EnemyView&, EnemyDetector&>;
    EnemyIdleState(EnemyStatesMachine& statesMachine, EnemyCommonSettings& commonSettings, EnemyView& view,
                   EnemyDetector& enemyDetector)
        : _statesMachine(statesMachine),
          _commonSettings(commonSettings),
          _view(view),
          _enemyDetector(enemyDetector) {}

    void EnterState() override;
    void ExitState() override {}
    void Update() override;
    void FixedUpdate() override {}

private:
    EnemyStatesMachine& _statesMachine;
    EnemyCommonSettings& _commonSettings;
    EnemyView& _view;
    EnemyDetector& _enemyDetector;
};

}  // namespace Kelvadon::Game::Enemy::States
