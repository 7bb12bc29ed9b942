#pragma once

#include "engine/data/Schema.h"

namespace Kelvadon::Game::Player {

// The player's robot values that do not change with its tier (bound by the game settings).
struct PlayerCommonSettings {
    // Starting and maximum health. Designers set it: left out it reads 0, and a robot that starts dead could
    // never end its attempt, so content needs 1 or more.
    int Health = 0;
    // Units per second at full joystick deflection; a robot that cannot walk never reaches the finish.
    float MoveSpeed = 3.5f;

    static void Describe(Engine::Schema<PlayerCommonSettings>& schema) {
        schema.Field("Health", &PlayerCommonSettings::Health, Engine::AtLeast(1))
            .Field("MoveSpeed", &PlayerCommonSettings::MoveSpeed, Engine::Speed(Engine::Above(0.0f)));
    }
};

}  // namespace Kelvadon::Game::Player
