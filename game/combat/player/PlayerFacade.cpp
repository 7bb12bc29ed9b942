/*
 * Passes the calls of the rest of the game on to the injected parts of the robot: the view for the
 * body and its movement, the tier handler for tiers, the input handler for steering, the attack
 * state for volleys and reload. Construct stores the pointers and has to run before nearly
 * everything else here; only the position accessors and OnDestroyed test for a missing part.
 * OnStart listens for the damage handler's Dead event, which leads to OnDead, and OnDestroyed ends
 * that subscription.
 */
#include "game/combat/player/PlayerFacade.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/combat/player/PlayerInputHandler.h"
#include "game/combat/player/PlayerTunables.h"
#include "game/combat/player/PlayerView.h"
#include "game/combat/player/states/PlayerAttackState.h"
#include "game/combat/player/tiers/PlayerTierHandler.h"
#include "game/foundation/signals/PlayerDied.h"

namespace Kelvadon::Game::Player {

void PlayerFacade::Construct(PlayerView& view, Tiers::PlayerTierHandler& tierHandler,
                             PlayerInputHandler& inputHandler, States::PlayerAttackState& attackState,
                             DamageSystem::DamageHandler& damageHandler, PlayerCommonSettings& commonSettings,
                             Engine::SignalBus& signalBus) {
    _view = &view;
    _tierHandler = &tierHandler;
    _inputHandler = &inputHandler;
    _attackState = &attackState;
    _damageHandler = &damageHandler;
    _commonSettings = &commonSettings;
    _signalBus = &signalBus;
}

DamageSystem::DamageHandler& PlayerFacade::DamageHandler() const {
    return *_damageHandler;
}

// Without a view, as before Construct, the facade's own transform stands in; SetPosition makes the
// same choice.
glm::vec3 PlayerFacade::Position() const {
    return _view != nullptr ? _view->Position() : GetTransform().Position();
}

void PlayerFacade::SetPosition(const glm::vec3& position) {
    if (_view != nullptr) {
        _view->SetPosition(position);
    } else {
        GetTransform().SetPosition(position);
    }
}

bool PlayerFacade::BlockInput() const {
    return _inputHandler->BlockInput();
}

// Blocking keeps the last direction instead of zeroing it: with (0.6, 0, 0.8) held, that heading
// stays until SetDirection replaces it.
void PlayerFacade::SetBlockInput(bool block) {
    _inputHandler->SetBlockInput(block);
}

bool PlayerFacade::BlockMovement() const {
    return _view->BlockMovement();
}

void PlayerFacade::SetBlockMovement(bool block) {
    _view->SetBlockMovement(block);
}

Shooting::IShootingHandler& PlayerFacade::ShootingHandler() const {
    return *_attackState;
}

int PlayerFacade::IndexOfLastUnlockedRobot() const {
    return _tierHandler->IndexOfLastUnlockedRobot();
}

void PlayerFacade::SetInitialState() {
    _damageHandler->Init(_commonSettings->Health);
}

// Lasts only while the input is blocked: otherwise the input handler's next Tick overwrites it
// with the joystick's reading.
void PlayerFacade::SetDirection(glm::vec3 direction) {
    _inputHandler->SetDirection(direction);
}

void PlayerFacade::ChangeRobotView(int index) {
    if (IsDeath()) {
        return;
    }
    _tierHandler->ChangeRobotView(index);
}

void PlayerFacade::CollectUnit(Units::UnitFacade* /*unit*/) {
    _tierHandler->AddCollectedUnits();
}

void PlayerFacade::OnStart() {
    _deadSubscription = _damageHandler->Dead.Subscribe([this] { OnDead(); });
}

void PlayerFacade::OnDestroyed() {
    if (_attackState != nullptr) {
        // A volley still running (the robot may fight on while the win popup is open) must not resume once
        // the scene is gone.
        _attackState->StopShooting();
    }
    // The callback captures a bare `this`, so the subscription must not outlive the facade.
    _deadSubscription.Reset();
}

// PlayerDied is fired last, so its listeners run after the input is blocked and the volley
// stopped.
void PlayerFacade::OnDead() {
    _inputHandler->SetBlockInput(true);
    _attackState->StopShooting();
    _view->PlayDeath();
    _signalBus->Fire<Core::PlayerDied>();
}

const Robot::RobotView* PlayerFacade::CurrentRobotView() const {
    return _view->CurrentRobotView();
}

const Shooting::ShootSettings* PlayerFacade::ShootSettings() const {
    return _attackState->Tunables().ShootSettings();
}

float PlayerFacade::AttackRadius() const {
    return _attackState->Tunables().AttackRadius();
}

bool PlayerFacade::IsShooting() const {
    return _attackState->IsShooting();
}

float PlayerFacade::ReloadLeftTime() const {
    return _attackState->ReloadLeftTime();
}

bool PlayerFacade::CanFire() const {
    return _attackState->CanFire();
}

}  // namespace Kelvadon::Game::Player
