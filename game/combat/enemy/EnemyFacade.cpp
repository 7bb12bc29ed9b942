/*
 * Connects a hostile's collaborators and turns health events into behaviour. Construct must run
 * before OnStart, which registers the enemy, fills its health, subscribes to the events and hands
 * the detector and alert handler what they need. After that a health change leads to an alert and
 * a chase, and death to a delayed destruction. State queries throw without injection, while the
 * view accessors fall back to null or None.
 */
#include "game/combat/enemy/EnemyFacade.h"

#include <stdexcept>

#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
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
    // Climbs from the facade's object through its parents and stops at the nearest context; if
    // there is none, the facade's own object is the answer.
    for (Engine::SceneObject* object = &facadeObject; object != nullptr;) {
        if (object->GetComponent<Engine::ObjectContext>() != nullptr) {
            return *object;
        }
        Engine::Transform* parent = object->GetTransform().Parent();
        object = parent != nullptr ? &parent->GetSceneObject() : nullptr;
    }
    return facadeObject;
}

}  // namespace

void EnemyFacade::Construct(States::EnemyStatesMachine& statesMachine,
                            DamageSystem::DamageHandler& damageHandler, EnemyRegistry& enemyRegistry,
                            EnemyCommonSettings& commonSettings, States::EnemyAttackState& attackState,
                            EnemyView& view, EnemyDetector& enemyDetector, EnemyAlertHandler& alertHandler) {
    _statesMachine = &statesMachine;
    _damageHandler = &damageHandler;
    _enemyRegistry = &enemyRegistry;
    _commonSettings = &commonSettings;
    _attackState = &attackState;
    _view = &view;
    _enemyDetector = &enemyDetector;
    _alertHandler = &alertHandler;
}

void EnemyFacade::RequireInjected() const {
    // Construct sets all the pointers together, so testing this one stands for the rest.
    if (_statesMachine == nullptr) {
        throw std::logic_error("EnemyFacade on \"" + GetSceneObject().Name() +
                               "\" was not injected (does its object context run an EnemyInstaller?)");
    }
}

States::EnemyState EnemyFacade::CurrentState() const {
    RequireInjected();
    return _statesMachine->CurrentState();
}

Shooting::IShootingHandler& EnemyFacade::ShootingHandler() const {
    RequireInjected();
    return *_attackState;
}

Engine::Collider* EnemyFacade::Collider() const {
    return _view != nullptr ? _view->Collider() : nullptr;
}

UI::AttackSelector::SelectType EnemyFacade::SelectType() const {
    return _view != nullptr ? _view->SelectedType() : UI::AttackSelector::SelectType::None;
}

void EnemyFacade::SetSelectType(UI::AttackSelector::SelectType type) {
    if (_view != nullptr) {
        _view->SetSelectedType(type);
    }
}

void EnemyFacade::AlertAboutEnemy() {
    RequireInjected();
    // An attack in progress is left alone, since changing to Follow would break it off.
    if (_statesMachine->CurrentState() != States::EnemyState::Attack) {
        _statesMachine->ChangeState(States::EnemyState::Follow);
    }
}

void EnemyFacade::StartAttack() {
    RequireInjected();
    if (_commonSettings->IsBoss) {
        _statesMachine->ChangeState(States::EnemyState::Follow);
    }
}

void EnemyFacade::OnStart() {
    // Logs and returns instead of throwing, so an enemy without injection is neither registered
    // nor subscribed to anything.
    if (_statesMachine == nullptr) {
        GetRuntime().GetLog().Error("EnemyFacade on \"" + GetSceneObject().Name() +
                                    "\" was not injected (does its object context run an EnemyInstaller?)");
        return;
    }
    _enemyRegistry->Add(this);
    // Health is filled before the subscription, and Init raises no events, so the setup is not
    // mistaken for a hit.
    _damageHandler->Init(_commonSettings->Health);
    _healthSubscription.Subscribe(
        *_damageHandler, [this] { OnDead(); }, [this](int delta) { OnHealthChanged(delta); });
    if (UI::HealthBarPresenter* healthBar = _view->HealthBar()) {
        healthBar->Init(*_damageHandler);
    }
    _enemyDetector->SetSettings(_commonSettings->EnemyDetector);
    _alertHandler->SetOwner(this);
}

void EnemyFacade::OnHealthChanged(int /*delta*/) {
    // A fatal hit arrives here too, because DealDamage raises HealthChanged before Dead; the
    // neighbours are alerted even when this enemy dies at once.
    _alertHandler->Alert(GetTransform().Position(), _commonSettings->AlertRadius);
    if (_statesMachine->CurrentState() != States::EnemyState::Attack) {
        _statesMachine->ChangeState(States::EnemyState::Follow);
    }
}

void EnemyFacade::OnDead() {
    // Leaves the registry at the moment of death, so the enemy is not listed while its death
    // effect plays.
    _enemyRegistry->Remove(this);
    _attackState->StopShooting();
    _view->PlayDeath();
    const Engine::ParticleSystem* hitEffect = _view->HitEffect();
    // The effect's duration becomes the delay: 1.5 keeps the body for 1.5 seconds, and no effect
    // gives a wait of 0.
    StartRoutine(WaitForDeath(hitEffect != nullptr ? hitEffect->Main().Duration : 0.0f));
}

Engine::Routine EnemyFacade::WaitForDeath(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    Engine::Destroy(EnemyRoot(GetSceneObject()));
}

void EnemyFacade::OnDestroyed() {
    // The pointer is null when Construct never ran, and such an object can still be destroyed.
    if (_attackState != nullptr) {
        // A volley still running must not resume once the enemy is gone.
        _attackState->StopShooting();
    }
    // The subscribed callbacks capture this object, so they must be detached before it goes away.
    _healthSubscription.Unsubscribe();
}

}  // namespace Kelvadon::Game::Enemy
