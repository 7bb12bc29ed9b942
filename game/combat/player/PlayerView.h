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
#include "engine/di/Injectable.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "game/combat/player/PlayerDirectionPointer.h"
#include "game/combat/player/PlayerFacade.h"
#include "game/combat/robot/AttackRangeView.h"
#include "game/combat/robot/RobotView.h"
#include "game/combat/shooting/WeaponOverheat.h"

namespace Kelvadon::Game::Player {

// The presentation of the player's robot, on its body: the character controller that moves it, the current
// robot model (at first the one placed in the scene, later each tier's), the direction marker, the range
// ring and the hit collider.
class PlayerView : public Engine::Behaviour, public Engine::Injectable<PlayerView> {
public:
    PlayerView() = default;
    PlayerView(const PlayerView&) = default;

    // The robot that owns this view.
    Engine::Ref<PlayerFacade> Facade;
    using InjectFields = Engine::Fields<&PlayerView::Facade>;

    glm::vec3 Position() const { return GetTransform().Position(); }
    void SetPosition(glm::vec3 position) { GetTransform().SetPosition(position); }
    glm::quat Rotation() const { return GetTransform().Rotation(); }
    void SetRotation(glm::quat rotation) { GetTransform().SetRotation(rotation); }

    // True while the character controller is off; writing true turns it off, false on.
    bool BlockMovement() const;
    void SetBlockMovement(bool block);
    // The range ring's radius.
    void SetAttackRadius(float radius);

    // The current model and its parts (null when the model has none).
    Robot::RobotView* CurrentRobotView() const { return _robotView.Get(); }
    Engine::Transform* ShootingPoint() const;
    Engine::ParticleSystem* HitEffect() const;
    // The direction the controller last moved in (zero when it barely moved).
    glm::vec3 MoveDirection() const;
    Engine::Collider* HitCollider() const { return _collider.Get(); }

    void SetWeaponOverheat(bool overheat, const Shooting::WeaponOverheat::Settings& settings);

    // Binds the current model's parts to the robot: its animation event fires the robot's shots and its
    // health bar shows the robot's health.
    void InitRobotView();
    // Replaces the current model by a new instance of `robotTemplate` under the same parent (the template's
    // local placement kept) and binds it.
    void UpdateRobotView(const Robot::RobotView& robotTemplate);

    // Moves the controller at `motion` units per second (horizontal; the controller applies gravity), unless
    // movement is blocked.
    void Move(glm::vec3 motion);
    // Places the direction marker and sets the model's "Speed" to the length of `motion`.
    void UpdateMovementDirection(glm::vec3 motion);
    void PlayShootAnimation();
    void PlayMoveAnimation();
    // Hit collider and controller off, body and health bar hidden, hit effect shown and played.
    void PlayDeath();

    static void Describe(Engine::Schema<PlayerView>& schema) {
        schema.Field("_characterController", &PlayerView::_characterController)
            .Field("_robotView", &PlayerView::_robotView)
            .Field("_directionPointer", &PlayerView::_directionPointer)
            .Field("_attackRangeView", &PlayerView::_attackRangeView)
            .Field("_collider", &PlayerView::_collider);
    }

protected:
    void OnStart() override;

private:
    Engine::Animator* ModelAnimator() const;

    Engine::Ref<Engine::CharacterController> _characterController;
    Engine::Ref<Robot::RobotView> _robotView;
    Engine::Ref<PlayerDirectionPointer> _directionPointer;
    Engine::Ref<UI::AttackRangeView> _attackRangeView;
    Engine::Ref<Engine::Collider> _collider;
    std::int32_t _moveSpeedFloat = Engine::Animator::StringToHash("Speed");
    std::int32_t _attackTrigger = Engine::Animator::StringToHash("Attack");
    std::int32_t _isAttackingBool = Engine::Animator::StringToHash("IsAttacking");
};

}  // namespace Kelvadon::Game::Player
