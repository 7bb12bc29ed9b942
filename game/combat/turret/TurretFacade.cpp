/*
 * Carries a turret from its start to its death by passing events between its injected parts.
 * Construct must run before OnStart, which registers the turret, fills its health and subscribes
 * to the damage handler. From then on the handler's events drive the rest: a health change alerts
 * the surroundings, and a death takes the turret off the registry, ends the volley and switches
 * the view.
 */
#include "game/combat/turret/TurretFacade.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/combat/enemy/EnemyAlertHandler.h"
#include "game/combat/turret/TurretView.h"
#include "game/combat/turret/states/TurretAttackState.h"
#include "game/combat/turret/states/TurretStatesMachine.h"

namespace Kelvadon::Game::Turret {

void TurretFacade::Construct(States::TurretStatesMachine& statesMachine, TurretView& view,
                             TurretCommonSettings& commonSettings, DamageSystem::DamageHandler& damageHandler,
                             Enemy::EnemyRegistry& enemyRegistry, EnemyDetector& enemyDetector,
                             Enemy::EnemyAlertHandler& alertHandler, States::TurretAttackState& attackState) {
    _statesMachine = &statesMachine;
    _view = &view;
    _commonSettings = &commonSettings;
    _damageHandler = &damageHandler;
    _enemyRegistry = &enemyRegistry;
    _enemyDetector = &enemyDetector;
    _alertHandler = &alertHandler;
    _attackState = &attackState;
}

// One pointer stands for all of them, since Construct sets them together from references.
void TurretFacade::RequireInjected() const {
    if (_statesMachine == nullptr) {
        throw std::logic_error("TurretFacade on \"" + GetSceneObject().Name() +
                               "\" was not injected (does its object context run a TurretInstaller?)");
    }
}

States::TurretState TurretFacade::CurrentState() const {
    RequireInjected();
    return _statesMachine->CurrentState();
}

Shooting::IShootingHandler& TurretFacade::ShootingHandler() const {
    RequireInjected();
    return *_attackState;
}

// Answers null before injection, where CurrentState and ShootingHandler throw, so callers must
// allow for a turret without a collider.
Engine::Collider* TurretFacade::Collider() const {
    return _view != nullptr ? _view->Collider() : nullptr;
}

UI::AttackSelector::SelectType TurretFacade::SelectType() const {
    return _view != nullptr ? _view->SelectedType() : UI::AttackSelector::SelectType::None;
}

void TurretFacade::SetSelectType(UI::AttackSelector::SelectType type) {
    if (_view != nullptr) {
        _view->SetSelectedType(type);
    }
}

void TurretFacade::OnStart() {
    if (_statesMachine == nullptr) {
        // Logs and returns instead of throwing, which leaves the turret unregistered and without a
        // health subscription.
        GetRuntime().GetLog().Error("TurretFacade on \"" + GetSceneObject().Name() +
                                    "\" was not injected (does its object context run a TurretInstaller?)");
        return;
    }
    _enemyRegistry->Add(this);
    // Health is filled before the subscription, so nothing raised by Init can reach
    // OnHealthChanged and alert the neighbours at start.
    _damageHandler->Init(_commonSettings->Health);
    _healthSubscription.Subscribe(
        *_damageHandler, [this] { OnDead(); }, [this](int delta) { OnHealthChanged(delta); });
    if (UI::HealthBarPresenter* healthBar = _view->HealthBar()) {
        healthBar->Init(*_damageHandler);
    }
    if (Utils::RobotAnimationEventListener* listener = _view->EventListener()) {
        listener->Init(*_attackState);
    }
    _enemyDetector->SetSettings(_commonSettings->EnemyDetector);
    _alertHandler->SetOwner(this);
}

void TurretFacade::OnHealthChanged(int /*delta*/) {
    _alertHandler->Alert(GetTransform().Position(), _commonSettings->AlertRadius);
}

void TurretFacade::OnDead() {
    // The registry raises Removed and CountChanged within this call, before the volley is ended
    // and the destroyed look is set.
    _enemyRegistry->Remove(this);
    _attackState->StopShooting();
    _view->ShowDestroyedPart();
}

void TurretFacade::OnDestroyed() {
    // A turret that was never injected is destroyed too, so the pointer may still be null here.
    if (_attackState != nullptr) {
        _attackState->StopShooting();
    }
    _healthSubscription.Unsubscribe();
}

}  // namespace Kelvadon::Game::Turret
