/*
 * Walks the enemy round its patrol points: Update watches for a target while FixedUpdate steers.
 * _indexOfNextPatrolPoint is the point being walked to, and it moves on only after an arrival.
 */
#include "game/combat/enemy/states/EnemyPatrolState.h"

#include <cstddef>

#include "game/combat/enemy/EnemyView.h"
#include "game/combat/enemy/states/EnemyStatesMachine.h"

namespace Kelvadon::Game::Enemy::States {

void EnemyPatrolState::EnterState() {
    _view.PlayMoveAnimation();
    _view.SetSpeed(_settings.MoveSpeed);
    // Makes FixedUpdate send the agent to the kept point before it tests for arrival, so the test
    // does not judge the previous state's destination.
    _isFirstEnter = true;
}

void EnemyPatrolState::Update() {
    if (_enemyDetector.IsSeeingEnemy()) {
        _statesMachine.ChangeState(EnemyState::Follow);
    }
}

void EnemyPatrolState::FixedUpdate() {
    if (_isFirstEnter) {
        SetNextDestination();
        _isFirstEnter = false;
    }
    if (!_view.DidDestinationReach()) {
        return;
    }
    if (_patrolPoints.empty()) {
        _statesMachine.ChangeState(EnemyState::Idle);
        return;
    }
    // With three points the index runs 0, 1, 2, 0. The empty list has returned above, so the
    // divisor is not zero.
    _indexOfNextPatrolPoint = (_indexOfNextPatrolPoint + 1) % static_cast<int>(_patrolPoints.size());
    SetNextDestination();
}

void EnemyPatrolState::SetNextDestination() {
    if (_patrolPoints.empty()) {
        _view.MoveTo(_view.StartPosition());
        return;
    }
    // Points are read where they stand now. One that has been destroyed sends the enemy back to its start.
    const Engine::Transform* point = _patrolPoints[static_cast<std::size_t>(_indexOfNextPatrolPoint)].Get();
    _view.MoveTo(point != nullptr ? point->Position() : _view.StartPosition());
}

}  // namespace Kelvadon::Game::Enemy::States
