/*
 * Drives the robot's body and its current model: movement, animation, weapon look and death. The
 * body stays the same while UpdateRobotView swaps the model, so model parts are looked up through
 * _robotView on each call. Most methods skip a part that is not set. InitRobotView connects a
 * model to the facade, at the start and after each swap.
 */
#include "game/combat/player/PlayerView.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "game/combat/player/PlayerFacade.h"

namespace Kelvadon::Game::Player {

void PlayerView::OnStart() {
    InitRobotView();
}

bool PlayerView::BlockMovement() const {
    // A missing controller counts as blocked, which is what lets Move use the controller without
    // its own check.
    return !_characterController || !_characterController->Enabled();
}

void PlayerView::SetBlockMovement(bool block) {
    if (_characterController) {
        _characterController->SetEnabled(!block);
    }
}

void PlayerView::SetAttackRadius(float radius) {
    if (_attackRangeView) {
        _attackRangeView->UpdateRadius(radius);
    }
}

Engine::Transform* PlayerView::ShootingPoint() const {
    return _robotView ? _robotView->ShootingPoint.Get() : nullptr;
}

Engine::ParticleSystem* PlayerView::HitEffect() const {
    return _robotView ? _robotView->HitEffect.Get() : nullptr;
}

glm::vec3 PlayerView::MoveDirection() const {
    if (!_characterController) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 velocity = _characterController->Velocity();
    const float length = glm::length(velocity);
    // Below this length the robot counts as standing, which also avoids dividing by zero.
    return length > 1e-5f ? velocity / length : glm::vec3(0.0f);
}

void PlayerView::SetWeaponOverheat(bool overheat, const Shooting::WeaponOverheat::Settings& settings) {
    if (_robotView && _robotView->WeaponOverheat) {
        _robotView->WeaponOverheat->SetOverheat(overheat, settings);
    }
}

void PlayerView::InitRobotView() {
    // Needs both the model and the facade, whose handlers throw if it has not been injected yet.
    if (!_robotView || !Facade) {
        return;
    }
    if (_robotView->AnimationEventListener) {
        _robotView->AnimationEventListener->Init(Facade->ShootingHandler());
    }
    if (_robotView->HealthBar) {
        _robotView->HealthBar->Init(Facade->DamageHandler());
    }
}

void PlayerView::UpdateRobotView(const Robot::RobotView& robotTemplate) {
    // The new model goes where the current one is; without one, under the body itself.
    Engine::SceneObject* parent = &GetSceneObject();
    if (_robotView) {
        Engine::Transform* current = _robotView->GetTransform().Parent();
        // A model at the scene root has no parent, so its replacement goes to the root as well.
        parent = current != nullptr ? &current->GetSceneObject() : nullptr;
        Engine::Destroy(_robotView->GetSceneObject());
    }
    // Replaces the reference to the destroyed model, so later calls reach the new one.
    _robotView = &Engine::Instantiate(robotTemplate, parent);
    // The new model has its own listener and health bar, which know nothing of the handlers yet.
    InitRobotView();
}

void PlayerView::Move(glm::vec3 motion) {
    if (!BlockMovement()) {
        _characterController->SimpleMove(motion);
    }
}

Engine::Animator* PlayerView::ModelAnimator() const {
    return _robotView ? _robotView->Animator.Get() : nullptr;
}

void PlayerView::UpdateMovementDirection(glm::vec3 motion) {
    if (_directionPointer) {
        _directionPointer->SetMovingPower(motion);
    }
    if (Engine::Animator* animator = ModelAnimator()) {
        // The animator gets the full length, such as 3.5, while the pointer treats anything above
        // 1 as 1.
        animator->SetFloat(_moveSpeedFloat, glm::length(motion));
    }
}

void PlayerView::PlayShootAnimation() {
    if (Engine::Animator* animator = ModelAnimator()) {
        // The flag stays on until PlayMoveAnimation clears it, while the trigger is set anew for
        // each shot.
        animator->SetBool(_isAttackingBool, true);
        animator->SetTrigger(_attackTrigger);
    }
}

void PlayerView::PlayMoveAnimation() {
    if (Engine::Animator* animator = ModelAnimator()) {
        animator->SetBool(_isAttackingBool, false);
    }
}

void PlayerView::PlayDeath() {
    if (_collider) {
        _collider->SetEnabled(false);
    }
    if (_characterController) {
        // A disabled controller makes BlockMovement true, so Move no longer shifts the dead robot.
        _characterController->SetEnabled(false);
    }
    if (_robotView) {
        _robotView->ShowDeath();
    }
}

}  // namespace Kelvadon::Game::Player
