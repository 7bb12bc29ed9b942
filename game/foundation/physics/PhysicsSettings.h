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

    static constexpr int kMaxBuffer = 1024;

    static void Describe(Engine::Schema<PhysicsSettings>& schema) {
        // Each length allocates a buffer once; 0 makes every query of that kind find nothing.
        schema
            .Field("CachedCollidersSize", &PhysicsSettings::CachedCollidersSize,
                   Engine::Between(0, kMaxBuffer))
            .Field("CachedRaycastHitsSize", &PhysicsSettings::CachedRaycastHitsSize,
                   Engine::Between(0, kMaxBuffer))
            .Field("PlayerMask", &PhysicsSettings::PlayerMask)
            .Field("EnemyMask", &PhysicsSettings::EnemyMask);
    }
};

}  // namespace Kelvadon::Game::Physic
