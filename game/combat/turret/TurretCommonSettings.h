#pragma once

#include "engine/data/Schema.h"
#include "game/combat/detection/EnemyDetector.h"

namespace Kelvadon::Game::Turret {

// The values of a turret besides its weapon (part of its TurretConfig); no code defaults.
struct TurretCommonSettings {
    // The turret stays open while it waits.
    bool DoNotHide = false;
    // Below this distance the turret opens and attacks the target it sees. A closed turret cannot be hit, so
    // with no reach at all it could never be destroyed.
    float AttackRadius = 0.0f;
    // Radius of the alerts the turret sends when it opens or is hit.
    float AlertRadius = 0.0f;
    // Maximum and starting health. A turret without any would count as dead from its start yet stay among
    // the live hostiles, so a level that asks for every hostile destroyed could never be won.
    int Health = 0;
    // The record the turret's detector uses (shared by every turret of the configuration).
    Game::EnemyDetector::Settings EnemyDetector;

    static void Describe(Engine::Schema<TurretCommonSettings>& schema) {
        schema.Field("DoNotHide", &TurretCommonSettings::DoNotHide)
            .Field("AttackRadius", &TurretCommonSettings::AttackRadius, Engine::Distance(Engine::Above(0.0f)))
            .Field("AlertRadius", &TurretCommonSettings::AlertRadius, Engine::Distance(Engine::AtLeast(0.0f)))
            .Field("Health", &TurretCommonSettings::Health, Engine::AtLeast(1))
            .Field("EnemyDetector", &TurretCommonSettings::EnemyDetector);
    }
};

}  // namespace Kelvadon::Game::Turret
