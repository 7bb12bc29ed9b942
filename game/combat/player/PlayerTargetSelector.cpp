/*
 * Keeps one hostile selected and its marker up to date from what the detector sees. Each Tick
 * drops the selection when nothing is seen, or else moves it to the nearest hostile.
 */
#include "game/combat/player/PlayerTargetSelector.h"

#include "game/combat/player/states/PlayerAttackState.h"

namespace Kelvadon::Game::Player {

using SelectType = UI::AttackSelector::SelectType;

void PlayerTargetSelector::Tick() {
    if (!_enemyDetector.IsSeeingEnemy()) {
        DeselectTarget();
        return;
    }
    Engine::Collider* nearest = _enemyDetector.NearestVisibleCollider();
    if (!_selectedTarget || _selectedTarget->Collider() != nearest) {
        // A collider without a hostile on its object leaves the previous selection as it is.
        if (auto* enemy = nearest->GetSceneObject().GetComponent<Enemy::IEnemy>()) {
            // Must come before the assignment, so the old target's marker is hidden while it can
            // still be reached.
            DeselectTarget();
            _selectedTarget = enemy;
        }
    }
    if (_selectedTarget) {
        // Set again each tick, because the same target can come into or out of reach.
        _selectedTarget->SetSelectType(_attackState.CanAttack() ? SelectType::CanAttack
                                                                : SelectType::Visible);
    }
}

void PlayerTargetSelector::DeselectTarget() {
    if (_selectedTarget) {
        _selectedTarget->SetSelectType(SelectType::None);
    }
    _selectedTarget.Reset();
}

}  // namespace Kelvadon::Game::Player
