/*
 * Passes orders on to the enemy's navigation agent, hit collider and robot model, and answers
 * questions about them. The states set speed and destination here, and OnUpdate hands the agent's
 * speed to the animator each frame. The parts are optional: without one, its commands do nothing
 * and its queries return a fallback.
 */
#include "game/combat/enemy/EnemyView.h"

#include "engine/core/SceneObject.h"
#include "game/combat/enemy/EnemyFacade.h"

namespace Kelvadon::Game::Enemy {

void EnemyView::OnCreated() {
    // Taken once, so later movement or SetPosition does not shift the place a patrol returns to.
    _startPosition = GetTransform().Position();
}

void EnemyView::OnStart() {
    if (_robotView && _robotView->AnimationEventListener && Facade) {
        _robotView->AnimationEventListener->Init(Facade->ShootingHandler());
    }
}

void EnemyView::OnUpdate() {
    if (Engine::Animator* animator = ModelAnimator()) {
        animator->SetFloat(_moveSpeedFloat, Speed());
    }
}

float EnemyView::Speed() const {
    return _agent ? _agent->Speed() : 0.0f;
}

void EnemyView::SetSpeed(float speed) {
    if (!_agent) {
        return;
    }
    _agent->SetSpeed(speed);
    // Zero clears the velocity the agent already has; a value such as 0.01 changes only its top
    // speed.
    if (speed == 0.0f) {
        _agent->SetVelocity(glm::vec3(0.0f));
    }
}

float EnemyView::AngularSpeed() const {
    return _agent ? _agent->AngularSpeed() : 0.0f;
}

bool EnemyView::DidDestinationReach() const {
    // Equality counts: with a stopping distance of 0.5, a remaining 0.5 is an arrival. Without an
    // agent the answer is true, so a patrol without points can still go idle.
    return !_agent || _agent->RemainingDistance() <= _agent->StoppingDistance();
}

void EnemyView::MoveTo(glm::vec3 target) {
    if (_agent) {
        _agent->SetDestination(target);
    }
}

Engine::Transform* EnemyView::ShootingPoint() const {
    return _robotView ? _robotView->ShootingPoint.Get() : nullptr;
}

UI::HealthBarPresenter* EnemyView::HealthBar() const {
    return _robotView ? _robotView->HealthBar.Get() : nullptr;
}

Engine::ParticleSystem* EnemyView::HitEffect() const {
    return _robotView ? _robotView->HitEffect.Get() : nullptr;
}

UI::AttackSelector::SelectType EnemyView::SelectedType() const {
    if (_robotView && _robotView->AttackSelector) {
        return _robotView->AttackSelector->Type();
    }
    // None also stands for a model without a selector, where SetSelectedType has no effect.
    return UI::AttackSelector::SelectType::None;
}

void EnemyView::SetSelectedType(UI::AttackSelector::SelectType type) {
    if (_robotView && _robotView->AttackSelector) {
        _robotView->AttackSelector->SetType(type);
    }
}

Engine::Animator* EnemyView::ModelAnimator() const {
    return _robotView ? _robotView->Animator.Get() : nullptr;
}

void EnemyView::PlayShootAnimation() {
    if (Engine::Animator* animator = ModelAnimator()) {
        // The flag stays true between shots until PlayMoveAnimation clears it, while the trigger
        // is raised anew for each shot.
        animator->SetBool(_isAttackingBool, true);
        animator->SetTrigger(_attackTrigger);
    }
}

void EnemyView::PlayMoveAnimation() {
    if (Engine::Animator* animator = ModelAnimator()) {
        animator->SetBool(_isAttackingBool, false);
    }
}

void EnemyView::PlayAimingEffect() {
    if (_robotView && _robotView->AimingEffect) {
        // The object is activated first, so that Play does not run on an inactive one.
        _robotView->AimingEffect->GetSceneObject().SetActive(true);
        _robotView->AimingEffect->Play();
    }
}

void EnemyView::SetWeaponOverheat(bool b, const Shooting::WeaponOverheat::Settings& settings) {
    if (_robotView && _robotView->WeaponOverheat) {
        _robotView->WeaponOverheat->SetOverheat(b, settings);
    }
}

void EnemyView::PlayDeath() {
    // Tested apart from the model, so an enemy without a model still loses its hit collider.
    if (_collider) {
        _collider->SetEnabled(false);
    }
    if (_robotView) {
        _robotView->ShowDeath();
    }
}

}  // namespace Kelvadon::Game::Enemy
