#pragma once

#include "engine/data/Schema.h"

namespace Kelvadon::Game::Player {

// The player's robot values that do not change with its tier (bound by the game settings).
struct PlayerCommonSettings {
    // Starting and maximum health. Designers set it; left out it reads 0 and the robot starts dead.
    int Health = 0;
    // Units per second at full joystick deflection.
    float MoveSpeed = 3.5f;

    static void Describe(Engine::Schema<PlayerCommonSettings>& schema) {
        schema.Field("Health", &PlayerCommonSettings::Health)
            .Field("MoveSpeed", &PlayerCommonSettings::MoveSpeed);
    }
};

}  // namespace Kelvadon::Game::Player
