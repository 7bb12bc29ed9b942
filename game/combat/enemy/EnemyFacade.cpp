/*
 * Turns alerts, the level's start, hits and death into state changes and finally the destruction
 * of the whole enemy. Construct hands the injected parts to the base facade, whose OnStart
 * subscribes the two health handlers defined here. Alerts and hits both lead to Follow unless the
 * machine is in Attack. Death plays the view's effect and keeps the object for a timed routine
 * before destroying it.
 */
#include "game/combat/enemy/EnemyFacade.h"

#include "engine/async/Wait.h"
#include "engine/core/SceneObject.h"
#include "engine/di/ObjectContext.h"
#include "game/combat/enemy/EnemyAlertHandler.h"
#include "game/combat/enemy/EnemyView.h"
#include "game/combat/enemy/states/EnemyAttackState.h"
#include "game/combat/enemy/states/EnemyStatesMachine.h"

namespace Kelvadon::Game::Enemy {

namespace {

// The object that carries the enemy's own context (the facade's object or one above it): destroying it
// ends the enemy's container with all of its objects.
Engine::SceneObject& EnemyRoot(Engine::SceneObject& facadeObject) {
    for (Engine::SceneObject* object = &facadeObject; object != nullptr;) {
        if (object->GetComponent<Engine::ObjectContext>() != nullptr) {
            return *object;
        }
        // The nearest context wins: with the facade on a direct child of the context's object, the
        // second pass returns that parent.
        Engine::Transform* parent = object->GetTransform().Parent();
        object = parent != nullptr ? &parent->GetSceneObject() : nullptr;
    }
    return facadeObject;
}

}  // namespace

EnemyFacade::EnemyFacade() = default;

EnemyFacade::~EnemyFacade() = default;

void EnemyFacade::Construct(States::EnemyStatesMachine& statesMachine,
                            DamageSystem::DamageHandler& damageHandler, EnemyRegistry& enemyRegistry,
                            EnemyCommonSettings& commonSettings, States::EnemyAttackState& attackState,
                            EnemyView& view, EnemyDetector& enemyDetector, EnemyAlertHandler& alertHandler) {
    Bind(statesMachine, view, commonSettings, damageHandler, enemyRegistry, attackState, enemyDetector,
         alertHandler);
}

void EnemyFacade::AlertAboutEnemy() {
    if (StatesMachine().CurrentState() != States::EnemyState::Attack) {
        StatesMachine().ChangeState(States::EnemyState::Follow);
    }
}

void EnemyFacade::StartAttack() {
    if (CommonSettings().IsBoss) {
        StatesMachine().ChangeState(States::EnemyState::Follow);
    }
}

void EnemyFacade::OnHealthChanged(int delta) {
    // The base alerts the hostiles around first, so their reactions come before this enemy's own
    // change of state.
    HostileFacade::OnHealthChanged(delta);
    if (StatesMachine().CurrentState() != States::EnemyState::Attack) {
        StatesMachine().ChangeState(States::EnemyState::Follow);
    }
}

void EnemyFacade::OnDead() {
    HostileFacade::OnDead();
    View().PlayDeath();
    const Engine::ParticleSystem* hitEffect = View().HitEffect();
    // A model without a hit effect gives a wait of 0 seconds; a Duration of 1.5 keeps the dead
    // enemy for 1.5.
    StartRoutine(WaitForDeath(hitEffect != nullptr ? hitEffect->Main().Duration : 0.0f));
}

Engine::Routine EnemyFacade::WaitForDeath(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    Engine::Destroy(EnemyRoot(GetSceneObject()));
}

}  // namespace Kelvadon::Game::Enemy
