/*
 * Binds the settings to their content names; the matrix is stored as the pairs it ignores.
 */
#include "engine/physics/PhysicsProjectSettings.h"

namespace Engine {

void PhysicsProjectSettings::Describe(Schema<PhysicsProjectSettings>& schema) {
    schema.Field("QueriesHitTriggers", &PhysicsProjectSettings::QueriesHitTriggers)
        .Field("IgnoredLayerPairs", &PhysicsProjectSettings::LayerCollisions);
}

}  // namespace Engine
