/*
 * Connects the names used in content with C++ types: the force modes by their strings, and the
 * physics components through the type registry.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/data/EnumSchema.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {

// Strings are paired with enumerators rather than with their numeric values, so reordering
// ForceMode leaves these names valid.
void Describe(EnumSchema<ForceMode>& schema) {
    schema.Value("Force", ForceMode::Force)
        .Value("Acceleration", ForceMode::Acceleration)
        .Value("Impulse", ForceMode::Impulse)
        .Value("VelocityChange", ForceMode::VelocityChange);
}

void RegisterPhysicsTypes(TypeRegistry& types) {
    types.AddComponent<BoxCollider>("BoxCollider");
    types.AddComponent<SphereCollider>("SphereCollider");
    types.AddComponent<CapsuleCollider>("CapsuleCollider");
    types.AddComponent<CharacterController>("CharacterController");
    types.AddComponent<Rigidbody>("Rigidbody");
}

}  // namespace Engine
