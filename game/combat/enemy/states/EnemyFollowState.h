#pragma once

#include "engine/data/Schema.h"
#include "engine/di/Deps.h"
#include "game/combat/enemy/EnemyCommonSettings.h"
#include "game/combat/states/IState.h"

namespace Kelvadon::Game::Player {
class PlayerFacade;
}

namespace Kelvadon::Game::Enemy {
class EnemyAlertHandler;
class EnemyView;
}  // namespace Kelvadon::Game::Enemy

namespace Kelvadon::Game::Enemy::States {

class EnemyAttackState;
class EnemyStatesMachine;

// Chasing the player on the navigation mesh. Entering it alerts the hostiles around; the chase ends when
// the player is dead or beyond the follow radius (back to Patrol) and turns into the attack once the seen
// target is in reach.
class EnemyFollowState : public IState {
public:
    struct Settings {
        // Agent speed while chasing.
        float MoveSpeed = 3.5f;
        // Distance to the player beyond which the chase ends.
        float FollowRadius = 3.0f;

        static void Describe(Engine::Schema<Settings>& schema) {
            schema.Field("MoveSpeed", &Settings::MoveSpeed, Engine::Speed(Engine::AtLeast(0.0f)))
                .Field("FollowRadius", &Settings::FollowRadius, Engine::Distance(Engine::AtLeast(0.0f)));
        }
    };

    using Inject = Engine::Deps<EnemyStatesMachine&, Settings&, Player::PlayerFacade&, EnemyView&,
                                EnemyAlertHandler&, EnemyCommonSettings&, EnemyAttackState&>;
    EnemyFollowState(EnemyStatesMachine& statesMachine, Settings& settings, Player::PlayerFacade& player,
                     EnemyView& view, EnemyAlertHandler& alertHandler, EnemyCommonSettings& commonSettings,
                     EnemyAttackState& attackState)
        : _statesMachine(statesMachine),
          _settings(settings),
          _player(player),
          _view(view),
          _alertHandler(alertHandler),
          _commonSettings(commonSettings),
          _attackState(attackState) {}

    void EnterState() override;
    void ExitState() override {}
    void Update() override;
    // The agent heads for where the player is now.
    void FixedUpdate() override;

private:
    EnemyStatesMachine& _statesMachine;
    Settings& _settings;
    Player::PlayerFacade& _player;
    EnemyView& _view;
    EnemyAlertHandler& _alertHandler;
    EnemyCommonSettings& _commonSettings;
    EnemyAttackState& _attackState;
};

}  // namespace Kelvadon::Game::Enemy::States
