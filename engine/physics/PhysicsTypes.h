#pragma once

namespace Engine {

class TypeRegistry;

// Registers the physics components under the names content uses: "BoxCollider", "SphereCollider",
// "CapsuleCollider", "CharacterController", "Rigidbody".
void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace Engine
