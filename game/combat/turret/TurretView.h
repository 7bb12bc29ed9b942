#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Schema.h"
#include "engine/physics/Collider.h"
#include "game/combat/enemy/IEnemyView.h"
#include "game/combat/robot/AttackSelector.h"
#include "game/combat/robot/HealthBarPresenter.h"
#include "game/combat/robot/RobotAnimationEventListener.h"
#include "game/combat/shooting/WeaponOverheat.h"

namespace Kelvadon::Game::Turret {

// The presentation of a turret: the body's animator (open, closed, destroyed), the gun's animator, the
// rotating part that faces the target, the shooting point, the health bar, the hit collider, the target
// marker, the listener of the gun's "Attack" event, the weapon's overheat look and the aiming effect.
class TurretView : public Engine::Behaviour, public Enemy::IEnemyView {
public:
    TurretView() = default;

    // Body "IsOpen" = isShow; the health bar shown with it.
    void ShowTurret(bool isShow);
    // Gun "IsAttacking" true, then the trigger "Attack".
    void PlayShootAnimation();
    // Body trigger "Death"; hit collider off; health bar hidden.
    void ShowDestroyedPart();
    void PlayAimingEffect();
    void SetWeaponOverheat(bool overheat, const Shooting::WeaponOverheat::Settings& settings) override;

    glm::vec3 Position() const { return GetTransform().Position(); }
    void SetPosition(glm::vec3 position) { GetTransform().SetPosition(position); }
    // The rotating part's world rotation.
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);

    Engine::Transform* ShootingPoint() const { return _shootingPoint.Get(); }
    UI::HealthBarPresenter* HealthBar() const { return _healthBar.Get(); }
    Engine::Collider* Collider() const { return _collider.Get(); }
    Utils::RobotAnimationEventListener* EventListener() const { return _animationEventListener.Get(); }

    UI::AttackSelector::SelectType SelectedType() const;
    void SetSelectedType(UI::AttackSelector::SelectType type);

    static void Describe(Engine::Schema<TurretView>& schema) {
        schema.Field("_baseAnimator", &TurretView::_baseAnimator)
            .Field("_shootAnimator", &TurretView::_shootAnimator)
            .Field("_shootingPoint", &TurretView::_shootingPoint)
            .Field("_rotatePart", &TurretView::_rotatePart)
            .Field("_healthBar", &TurretView::_healthBar)
            .Field("_collider", &TurretView::_collider)
            .Field("_attackSelector", &TurretView::_attackSelector)
            .Field("_animationEventListener", &TurretView::_animationEventListener)
            .Field("_weaponOverheat", &TurretView::_weaponOverheat)
            .Field("_aimingEffect", &TurretView::_aimingEffect);
    }

private:
    Engine::Ref<Engine::Animator> _baseAnimator;
    Engine::Ref<Engine::Animator> _shootAnimator;
    Engine::Ref<Engine::Transform> _shootingPoint;
    Engine::Ref<Engine::Transform> _rotatePart;
    Engine::Ref<UI::HealthBarPresenter> _healthBar;
    Engine::Ref<Engine::Collider> _collider;
    Engine::Ref<UI::AttackSelector> _attackSelector;
    Engine::Ref<Utils::RobotAnimationEventListener> _animationEventListener;
    Engine::Ref<Shooting::WeaponOverheat> _weaponOverheat;
    Engine::Ref<Engine::ParticleSystem> _aimingEffect;
    std::int32_t _attack = Engine::Animator::StringToHash("Attack");
    std::int32_t _isOpen = Engine::Animator::StringToHash("IsOpen");
    std::int32_t _death = Engine::Animator::StringToHash("Death");
    std::int32_t _isAttacking = Engine::Animator::StringToHash("IsAttacking");
};

}  // namespace Kelvadon::Game::Turret
