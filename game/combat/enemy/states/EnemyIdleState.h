#pragma once

#include "engine/di/Deps.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/enemy/EnemyCommonSettings.h"
#include "game/combat/enemy/states/EnemyState.h"
#include "game/combat/states/IState.h"

namespace Kelvadon::Game::Enemy {
class EnemyView;
}

namespace Kelvadon::Game::Enemy::States {

// Standing still. An enemy that sees the player starts chasing it, except a boss, which waits for the
// level's start, a hit or an alert.
class EnemyIdleState : public IState<EnemyState> {
public:
    using Inject = Engine::Deps<EnemyCommonSettings&, EnemyView&, EnemyDetector&>;
    EnemyIdleState(EnemyCommonSettings& commonSettings, EnemyView& view, EnemyDetector& enemyDetector)
        : _commonSettings(commonSettings), _view(view), _enemyDetector(enemyDetector) {}

    void EnterState() override;
    void ExitState() override {}
    void Update(Machine& statesMachine) override;
    void FixedUpdate(Machine& /*statesMachine*/) override {}

private:
    EnemyCommonSettings& _commonSettings;
    EnemyView& _view;
    EnemyDetector& _enemyDetector;
};

}  // namespace Kelvadon::Game::Enemy::States
