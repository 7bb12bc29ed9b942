#pragma once

#include "engine/data/Schema.h"
#include "game/combat/detection/EnemyDetector.h"

namespace Kelvadon::Game::Turret {

// The values of a turret besides its weapon (part of its TurretConfig); no code defaults.
struct TurretCommonSettings {
    // The turret stays open while it waits.
    bool DoNotHide = false;
    // Below this distance the turret opens and attacks the target it sees.
    float AttackRadius = 0.0f;
    // Radius of the alerts the turret sends when it opens or is hit.
    float AlertRadius = 0.0f;
    // Maximum and starting health; a turret with none is dead from its start.
    int Health = 0;
    // The record the turret's detector uses (shared by every turret of the configuration).
    Game::EnemyDetector::Settings EnemyDetector;

    static void Describe(Engine::Schema<TurretCommonSettings>& schema) {
        schema.Field("DoNotHide", &TurretCommonSettings::DoNotHide)
            .Field("AttackRadius", &TurretCommonSettings::AttackRadius)
            .Field("AlertRadius", &TurretCommonSettings::AlertRadius)
            .Field("Health", &TurretCommonSettings::Health)
            .Field("EnemyDetector", &TurretCommonSettings::EnemyDetector);
    }
};

}  // namespace Kelvadon::Game::Turret
