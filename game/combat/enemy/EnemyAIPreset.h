#pragma once

#include <stdexcept>
#include <string>

#include "engine/data/Asset.h"
#include "engine/data/FieldProblem.h"
#include "engine/data/Schema.h"
#include "game/combat/enemy/EnemyCommonSettings.h"
#include "game/combat/enemy/states/EnemyFollowState.h"
#include "game/combat/enemy/states/EnemyPatrolState.h"
#include "game/combat/shooting/ShootSettings.h"

namespace Kelvadon::Game::Enemy {

// The designer preset of one kind of enemy robot. Every enemy made with it shares these very records; the
// game never writes into them.
class EnemyAIPreset : public Engine::Asset {
public:
    EnemyCommonSettings Common;
    States::EnemyPatrolState::Settings Patrol;
    States::EnemyFollowState::Settings Follow;
    Shooting::ShootSettings ShootSettings;

    static void Describe(Engine::Schema<EnemyAIPreset>& schema) {
        schema.Field("Common", &EnemyAIPreset::Common)
            .Field("Patrol", &EnemyAIPreset::Patrol)
            .Field("Follow", &EnemyAIPreset::Follow)
            .Field("ShootSettings", &EnemyAIPreset::ShootSettings);
    }

    // The start state must be one of the machine's states (the enemy could not be set up otherwise).
    void Validate() const {
        const int start = static_cast<int>(Common.StartState);
        if (start < static_cast<int>(States::EnemyState::Idle) ||
            start > static_cast<int>(States::EnemyState::Attack)) {
            throw Engine::FieldProblem(
                "Common.StartState",
                "expected one of \"Idle\", \"Patrol\", \"Follow\", \"Attack\", got " + std::to_string(start));
        }
    }
};

}  // namespace Kelvadon::Game::Enemy
