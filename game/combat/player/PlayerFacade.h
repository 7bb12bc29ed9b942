#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/di/Injectable.h"
#include "engine/di/SignalBus.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/player/PlayerCommonSettings.h"
#include "game/combat/shooting/IShootingHandler.h"

namespace Kelvadon::Game::Robot {
class RobotView;
}
namespace Kelvadon::Game::Shooting {
struct ShootSettings;
}
namespace Kelvadon::Game::Units {
class UnitFacade;
}

namespace Kelvadon::Game::Player {

class PlayerInputHandler;
class PlayerView;
namespace States {
class PlayerAttackState;
}
namespace Tiers {
class PlayerTierHandler;
}

// The root component of the player's robot: what the rest of the game uses of it. The level places it and
// sets its health, the finish zone blocks its input and steers it, units count themselves through it, the
// robot buttons switch tiers through it, and hostiles read where it is and whether it is dead. Its death
// blocks the input, ends a running volley, plays the death and fires PlayerDied.
class PlayerFacade : public Engine::Behaviour, public Engine::Injectable<PlayerFacade> {
public:
    PlayerFacade() = default;

    void Construct(PlayerView& view, Tiers::PlayerTierHandler& tierHandler, PlayerInputHandler& inputHandler,
                   States::PlayerAttackState& attackState, DamageSystem::DamageHandler& damageHandler,
                   PlayerCommonSettings& commonSettings, Engine::SignalBus& signalBus);

    // The world position of the robot's body.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    bool BlockInput() const;
    void SetBlockInput(bool block);
    bool BlockMovement() const;
    void SetBlockMovement(bool block);
    // The robot's attack state, whose volleys the model's animation event fires.
    Shooting::IShootingHandler& ShootingHandler() const;
    DamageSystem::DamageHandler& DamageHandler() const;
    bool IsDeath() const { return !DamageHandler().IsAlive(); }
    int IndexOfLastUnlockedRobot() const;

    // The robot as it is now: its model, the selected tier's weapon (none before a tier is applied) and
    // attack radius, whether a volley runs, the seconds of reload still to run (0 or less once over) and
    // whether the reload is over.
    const Robot::RobotView* CurrentRobotView() const;
    const Shooting::ShootSettings* ShootSettings() const;
    float AttackRadius() const;
    bool IsShooting() const;
    float ReloadLeftTime() const;
    bool CanFire() const;

    // Health and maximum health from the common settings, without events (the level calls it at its start).
    void SetInitialState();
    // Steers the robot while its input is blocked.
    void SetDirection(glm::vec3 direction);
    // Selects an unlocked tier; ignored while the robot is dead.
    void ChangeRobotView(int index);
    // Counts one collected unit (the unit itself is not used).
    void CollectUnit(Units::UnitFacade* unit);

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void OnDead();
    PlayerView* _view = nullptr;
    Tiers::PlayerTierHandler* _tierHandler = nullptr;
    PlayerInputHandler* _inputHandler = nullptr;
    States::PlayerAttackState* _attackState = nullptr;
    DamageSystem::DamageHandler* _damageHandler = nullptr;
    PlayerCommonSettings* _commonSettings = nullptr;
    Engine::SignalBus* _signalBus = nullptr;
    Engine::Subscription _deadSubscription;
};

}  // namespace Kelvadon::Game::Player
