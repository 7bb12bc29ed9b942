#pragma once

#include "engine/physics/LayerCollisionMatrix.h"

namespace Engine {

// Project-wide physics settings that content fills (a record of the project settings asset).
struct PhysicsProjectSettings {
    // When false, overlaps, sphere casts and ray casts leave trigger colliders out.
    bool QueriesHitTriggers = true;
    LayerCollisionMatrix LayerCollisions;

    bool operator==(const PhysicsProjectSettings&) const = default;

    static void Describe(Schema<PhysicsProjectSettings>& schema);
};

}  // namespace Engine
