#pragma once

#include "engine/core/LayerMask.h"
#include "engine/data/Schema.h"

namespace Kelvadon::Game::Physic {

// The lengths of the shared query buffers and the layers of the player and of the enemies (designer data of
// the project settings).
struct PhysicsSettings {
    int CachedCollidersSize = 25;
    int CachedRaycastHitsSize = 25;
    Engine::LayerMask PlayerMask;
    Engine::LayerMask EnemyMask;

    static void Describe(Engine::Schema<PhysicsSettings>& schema) {
        schema.Field("CachedCollidersSize", &PhysicsSettings::CachedCollidersSize)
            .Field("CachedRaycastHitsSize", &PhysicsSettings::CachedRaycastHitsSize)
            .Field("PlayerMask", &PhysicsSettings::PlayerMask)
            .Field("EnemyMask", &PhysicsSettings::EnemyMask);
    }
};

}  // namespace Kelvadon::Game::Physic
