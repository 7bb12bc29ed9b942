#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Schema.h"
#include "engine/di/Deps.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/states/IState.h"

namespace Kelvadon::Game::Enemy {
class EnemyView;
// The points an enemy walks between, in order (possibly none).
using PatrolPoints = std::vector<Engine::Ref<Engine::Transform>>;
}  // namespace Kelvadon::Game::Enemy

namespace Kelvadon::Game::Enemy::States {

class EnemyStatesMachine;

// Walking from patrol point to patrol point, round and round; without points, back to where the enemy was
// created, to idle there. Seeing the player starts the chase. The next point is kept when the state is
// left, so a patrol resumes toward the same point.
class EnemyPatrolState : public IState {
public:
    struct Settings {
        // Agent speed while patrolling.
        float MoveSpeed = 3.5f;

        static void Describe(Engine::Schema<Settings>& schema) {
            // 0 keeps the enemy on guard where it stands.
            schema.Field("MoveSpeed", &Settings::MoveSpeed, Engine::Speed(Engine::AtLeast(0.0f)));
        }
    };

    using Inject =
        Engine::Deps<EnemyView&, Settings&, const PatrolPoints&, EnemyStatesMachine&, EnemyDetector&>;
    EnemyPatrolState(EnemyView& view, Settings& settings, const PatrolPoints& patrolPoints,
                     EnemyStatesMachine& statesMachine, EnemyDetector& enemyDetector)
        : _view(view),
          _settings(settings),
          _patrolPoints(patrolPoints),
          _statesMachine(statesMachine),
          _enemyDetector(enemyDetector) {}

    void EnterState() override;
    void ExitState() override {}
    void Update() override;
    void FixedUpdate() override;

    int IndexOfNextPatrolPoint() const { return _indexOfNextPatrolPoint; }

private:
    void SetNextDestination();

    EnemyView& _view;
    Settings& _settings;
    const PatrolPoints& _patrolPoints;
    EnemyStatesMachine& _statesMachine;
    EnemyDetector& _enemyDetector;
    bool _isFirstEnter = false;
    int _indexOfNextPatrolPoint = 0;
};

}  // namespace Kelvadon::Game::Enemy::States
