#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Schema.h"
#include "game/combat/robot/AttackSelector.h"
#include "game/combat/robot/HealthBarPresenter.h"
#include "game/combat/robot/RobotAnimationEventListener.h"
#include "game/combat/shooting/WeaponOverheat.h"

namespace Kelvadon::Game::Robot {

// The parts of a robot model, found through this one component on the model's root. Its only behaviour
// is the death look shared by every robot.
class RobotView : public Engine::Behaviour {
public:
    RobotView() = default;

    // The visible body; hidden when the robot dies.
    Engine::Ref<Engine::SceneObject> View;
    // Receives the model's "Attack" animation event.
    Engine::Ref<Utils::RobotAnimationEventListener> AnimationEventListener;
    // Parameters "Speed", "Attack", "IsAttacking".
    Engine::Ref<Engine::Animator> Animator;
    // Where bullets start; a model without it never shoots.
    Engine::Ref<Engine::Transform> ShootingPoint;
    Engine::Ref<UI::HealthBarPresenter> HealthBar;
    Engine::Ref<UI::AttackSelector> AttackSelector;
    // Played at death.
    Engine::Ref<Engine::ParticleSystem> HitEffect;
    // Shown and played when an enemy starts a volley.
    Engine::Ref<Engine::ParticleSystem> AimingEffect;
    Engine::Ref<Shooting::WeaponOverheat> WeaponOverheat;

    // Hides the body and the health bar and plays the hit effect.
    void ShowDeath() {
        if (View) {
            View->SetActive(false);
        }
        if (HealthBar) {
            HealthBar->GetSceneObject().SetActive(false);
        }
        if (Engine::ParticleSystem* effect = HitEffect.Get()) {
            effect->GetSceneObject().SetActive(true);
            effect->Play();
        }
    }

    static void Describe(Engine::Schema<RobotView>& schema) {
        schema.Field("View", &RobotView::View)
            .Field("AnimationEventListener", &RobotView::AnimationEventListener)
            .Field("Animator", &RobotView::Animator)
            .Field("ShootingPoint", &RobotView::ShootingPoint)
            .Field("HealthBar", &RobotView::HealthBar)
            .Field("AttackSelector", &RobotView::AttackSelector)
            .Field("HitEffect", &RobotView::HitEffect)
            .Field("AimingEffect", &RobotView::AimingEffect)
            .Field("WeaponOverheat", &RobotView::WeaponOverheat);
    }
};

}  // namespace Kelvadon::Game::Robot
