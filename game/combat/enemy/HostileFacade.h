#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/enemy/EnemyAlertHandler.h"
#include "game/combat/enemy/EnemyRegistry.h"
#include "game/combat/enemy/HostileShootingHandler.h"
#include "game/combat/enemy/IEnemy.h"
#include "game/combat/robot/HealthBarPresenter.h"
#include "game/combat/shooting/ShootingHandler.h"

namespace Kelvadon::Game::Enemy {

// What every hostile's root component does alike, enemy robot or turret. On start it joins the
// EnemyRegistry, sets its health from its settings, hears of its health (death first, then every change),
// binds its health bar, gives its detector the settings' record and makes itself the sender of its alerts.
// A hit alerts the hostiles around; its death leaves the registry and ends the volley; its destruction ends
// a volley still running and the health subscriptions. Alerts and the level's start change nothing unless
// the hostile reacts to them.
//
// TMachine, TView, TSettings and TAttackState are the hostile's own state machine, view, common settings
// and attack state; TView offers Collider(), HealthBar(), SelectedType() and SetSelectedType(), TSettings
// Health, AlertRadius and EnemyDetector, and TAttackState is a HostileShootingHandler<TView>.
template <class TMachine, class TView, class TSettings, class TAttackState>
class HostileFacade : public Engine::Behaviour, public IEnemy {
public:
    typename TMachine::State CurrentState() const { return _statesMachine->CurrentState(); }
    // The attack state, whose volleys the model's animation event fires.
    Shooting::IShootingHandler& ShootingHandler() const { return *_attackState; }

    void AlertAboutEnemy() override {}
    Engine::Collider* Collider() const override { return _view != nullptr ? _view->Collider() : nullptr; }
    UI::AttackSelector::SelectType SelectType() const override {
        return _view != nullptr ? _view->SelectedType() : UI::AttackSelector::SelectType::None;
    }
    void SetSelectType(UI::AttackSelector::SelectType type) override {
        if (_view != nullptr) {
            _view->SetSelectedType(type);
        }
    }
    void StartAttack() override {}

    // What the hostile's volleys and reload are doing now: whether a volley runs, whether a shot was fired
    // in the last volley started, the seconds of reload still to run (0 or less once over) and whether the
    // reload is over.
    bool IsShooting() const { return Volleys().IsShooting(); }
    bool HasFired() const { return Volleys().HasFired(); }
    float ReloadLeftTime() const { return Volleys().ReloadLeftTime(); }
    bool CanFire() const { return Volleys().CanFire(); }

private:
    // The attack state as the volley handler every hostile's attack state is.
    const HostileShootingHandler<TView>& Volleys() const {
        return static_cast<const HostileShootingHandler<TView>&>(*_attackState);
    }

protected:
    // Injected when its object is composed (the derived facade's Construct calls Bind): a facade that no
    // context injects is refused then, so nothing here checks for it again.
    HostileFacade() = default;

    void Bind(TMachine& statesMachine, TView& view, TSettings& commonSettings,
              DamageSystem::DamageHandler& damageHandler, EnemyRegistry& enemyRegistry,
              TAttackState& attackState, EnemyDetector& enemyDetector, EnemyAlertHandler& alertHandler) {
        // The queries above read the attack state as its volley handler.
        static_assert(std::is_base_of_v<HostileShootingHandler<TView>, TAttackState>,
                      "a hostile's attack state is a HostileShootingHandler of its view");
        _statesMachine = &statesMachine;
        _view = &view;
        _commonSettings = &commonSettings;
        _damageHandler = &damageHandler;
        _enemyRegistry = &enemyRegistry;
        _attackState = &attackState;
        _enemyDetector = &enemyDetector;
        _alertHandler = &alertHandler;
    }

    void OnStart() override {
        _enemyRegistry->Add(this);
        _damageHandler->Init(_commonSettings->Health);
        // Death, then every change of health (a killing hit raises the change first, then the death).
        _deadSubscription = _damageHandler->Dead.Subscribe([this] { OnDead(); });
        _healthChangedSubscription =
            _damageHandler->HealthChanged.Subscribe([this](int delta) { OnHealthChanged(delta); });
        if (UI::HealthBarPresenter* healthBar = _view->HealthBar()) {
            healthBar->Init(*_damageHandler);
        }
        _enemyDetector->SetSettings(_commonSettings->EnemyDetector);
        _alertHandler->SetOwner(this);
    }

    void OnDestroyed() override {
        if (_attackState != nullptr) {
            // A volley still running must not resume once the hostile is gone.
            _attackState->StopShooting();
        }
        _deadSubscription.Reset();
        _healthChangedSubscription.Reset();
    }

    // Every change of health: the hostiles around are alerted.
    virtual void OnHealthChanged(int /*delta*/) {
        _alertHandler->Alert(GetTransform().Position(), _commonSettings->AlertRadius);
    }

    // Death: the hostile leaves the registry and its volley ends.
    virtual void OnDead() {
        _enemyRegistry->Remove(this);
        _attackState->StopShooting();
    }

    TMachine& StatesMachine() const { return *_statesMachine; }
    TView& View() const { return *_view; }
    TSettings& CommonSettings() const { return *_commonSettings; }
    TAttackState& AttackState() const { return static_cast<TAttackState&>(*_attackState); }

private:
    TMachine* _statesMachine = nullptr;
    TView* _view = nullptr;
    TSettings* _commonSettings = nullptr;
    DamageSystem::DamageHandler* _damageHandler = nullptr;
    EnemyRegistry* _enemyRegistry = nullptr;
    // Held as its volley base, so that only the facade's own source needs the whole attack state.
    Shooting::ShootingHandler* _attackState = nullptr;
    EnemyDetector* _enemyDetector = nullptr;
    EnemyAlertHandler* _alertHandler = nullptr;
    Engine::Subscription _deadSubscription;
    Engine::Subscription _healthChangedSubscription;
};

}  // namespace Kelvadon::Game::Enemy
