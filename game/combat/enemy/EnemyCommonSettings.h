#pragma once

#include "engine/data/Schema.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/enemy/states/EnemyState.h"

namespace Kelvadon::Game::Enemy {

// The values of an enemy robot that no single state owns (part of its EnemyAIPreset).
struct EnemyCommonSettings {
    // A boss does not start chasing on sight from Idle; the level's start sends it to Follow.
    bool IsBoss = false;
    // Entered when the enemy's container initialises.
    States::EnemyState StartState = States::EnemyState::Patrol;
    // Maximum and starting health; an enemy without any would count as dead yet keep shooting.
    int Health = 100;
    // Below this distance the enemy can attack the target it sees.
    float AttackRadius = 1.0f;
    // Radius of the alerts the enemy sends when it is hit, starts chasing or starts attacking.
    float AlertRadius = 1.0f;
    // The record the enemy's detector uses (shared by every enemy of the preset).
    Game::EnemyDetector::Settings EnemyDetector;

    static void Describe(Engine::Schema<EnemyCommonSettings>& schema) {
        schema.Field("IsBoss", &EnemyCommonSettings::IsBoss)
            .Field("StartState", &EnemyCommonSettings::StartState)
            .Field("Health", &EnemyCommonSettings::Health, Engine::AtLeast(1))
            .Field("AttackRadius", &EnemyCommonSettings::AttackRadius,
                   Engine::Distance(Engine::AtLeast(0.0f)))
            .Field("AlertRadius", &EnemyCommonSettings::AlertRadius, Engine::Distance(Engine::AtLeast(0.0f)))
            .Field("EnemyDetector", &EnemyCommonSettings::EnemyDetector);
    }
};

}  // namespace Kelvadon::Game::Enemy
