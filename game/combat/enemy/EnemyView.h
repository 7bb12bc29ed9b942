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
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/combat/enemy/EnemyFacade.h"
#include "game/combat/enemy/IEnemyView.h"
#include "game/combat/robot/AttackSelector.h"
#include "game/combat/robot/HealthBarPresenter.h"
#include "game/combat/robot/RobotView.h"

namespace Kelvadon::Game::Enemy {

// The presentation of an enemy robot, on the object that walks: its navigation agent, its hit collider and
// the parts of its robot model. Each frame the model's "Speed" follows the agent's configured top speed.
class EnemyView : public Engine::Behaviour, public IEnemyView, public Engine::Injectable<EnemyView> {
public:
    EnemyView() = default;

    // The enemy that owns this view.
    Engine::Ref<EnemyFacade> Facade;
    using InjectFields = Engine::Fields<&EnemyView::Facade>;

    // Where the object stood when it was created: an enemy without patrol points walks back there.
    glm::vec3 StartPosition() const { return _startPosition; }

    // The agent's top speed; writing exactly 0 also stops the agent at once.
    float Speed() const;
    void SetSpeed(float speed);
    float AngularSpeed() const;
    // The agent's remaining path is within its stopping distance.
    bool DidDestinationReach() const;
    // Sets the agent's destination.
    void MoveTo(glm::vec3 target);

    glm::vec3 Position() const { return GetTransform().Position(); }
    void SetPosition(glm::vec3 position) { GetTransform().SetPosition(position); }
    glm::quat Rotation() const { return GetTransform().Rotation(); }
    void SetRotation(glm::quat rotation) { GetTransform().SetRotation(rotation); }

    // The model's parts (null when the model has none).
    Engine::Transform* ShootingPoint() const;
    UI::HealthBarPresenter* HealthBar() const;
    Engine::ParticleSystem* HitEffect() const;
    Robot::RobotView* RobotModel() const { return _robotView.Get(); }
    Engine::Collider* Collider() const { return _collider.Get(); }

    UI::AttackSelector::SelectType SelectedType() const;
    void SetSelectedType(UI::AttackSelector::SelectType type);

    // "IsAttacking" true, then the trigger "Attack".
    void PlayShootAnimation();
    // "IsAttacking" false.
    void PlayMoveAnimation();
    // Shows and plays the model's aiming effect.
    void PlayAimingEffect();
    void SetWeaponOverheat(bool b, const Shooting::WeaponOverheat::Settings& settings) override;
    // Hit collider off, body and health bar hidden, hit effect shown and played.
    void PlayDeath();

    static void Describe(Engine::Schema<EnemyView>& schema) {
        schema.Field("_agent", &EnemyView::_agent)
            .Field("_collider", &EnemyView::_collider)
            .Field("_robotView", &EnemyView::_robotView);
    }

protected:
    void OnCreated() override;
    // Binds the model's "Attack" animation event to the enemy's shots.
    void OnStart() override;
    void OnUpdate() override;

private:
    Engine::Animator* ModelAnimator() const;

    Engine::Ref<Engine::NavMeshAgent> _agent;
    Engine::Ref<Engine::Collider> _collider;
    Engine::Ref<Robot::RobotView> _robotView;
    std::int32_t _moveSpeedFloat = Engine::Animator::StringToHash("Speed");
    std::int32_t _attackTrigger = Engine::Animator::StringToHash("Attack");
    std::int32_t _isAttackingBool = Engine::Animator::StringToHash("IsAttacking");
    glm::vec3 _startPosition{0.0f};
};

}  // namespace Kelvadon::Game::Enemy
