/*
 * Applies the turret's visible state to its animators, collider, health bar and effects. Each part
 * is optional: a method skips the ones that are not set, so a turret with fewer parts still works.
 */
#include "game/combat/turret/TurretView.h"

#include "engine/core/SceneObject.h"

namespace Kelvadon::Game::Turret {

void TurretView::ShowTurret(bool isShow) {
    if (_baseAnimator) {
        _baseAnimator->SetBool(_isOpen, isShow);
    }
    if (_healthBar) {
        _healthBar->GetSceneObject().SetActive(isShow);
    }
}

void TurretView::PlayShootAnimation() {
    if (_shootAnimator) {
        // The flag is set before the trigger, so it already holds when the animator handles
        // "Attack".
        _shootAnimator->SetBool(_isAttacking, true);
        _shootAnimator->SetTrigger(_attack);
    }
}

void TurretView::ShowDestroyedPart() {
    if (_baseAnimator) {
        _baseAnimator->SetTrigger(_death);
    }
    // A wreck stays in the scene, so its collider is turned off to stop it taking hits.
    if (_collider) {
        _collider->SetEnabled(false);
    }
    if (_healthBar) {
        _healthBar->GetSceneObject().SetActive(false);
    }
}

void TurretView::PlayAimingEffect() {
    if (_aimingEffect) {
        // The object is activated before Play, since an effect on an inactive object would not
        // run.
        _aimingEffect->GetSceneObject().SetActive(true);
        _aimingEffect->Play();
    }
}

void TurretView::SetWeaponOverheat(bool overheat, const Shooting::WeaponOverheat::Settings& settings) {
    if (_weaponOverheat) {
        _weaponOverheat->SetOverheat(overheat, settings);
    }
}

// Without a rotating part this gives the turret's own rotation, which SetRotation never changes.
glm::quat TurretView::Rotation() const {
    return _rotatePart ? _rotatePart->Rotation() : GetTransform().Rotation();
}

void TurretView::SetRotation(glm::quat rotation) {
    if (_rotatePart) {
        _rotatePart->SetRotation(rotation);
    }
}

UI::AttackSelector::SelectType TurretView::SelectedType() const {
    return _attackSelector ? _attackSelector->Type() : UI::AttackSelector::SelectType::None;
}

void TurretView::SetSelectedType(UI::AttackSelector::SelectType type) {
    if (_attackSelector) {
        _attackSelector->SetType(type);
    }
}

}  // namespace Kelvadon::Game::Turret
