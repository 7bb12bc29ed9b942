/*
 * Forwards the query to the current runtime's NavMeshWorld; without one the answer is false and
 * `hit` stays untouched.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshWorld.h"

namespace Engine {

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit) {
    const NavMeshWorld* world = Runtime::RequireCurrent().Services().Find<NavMeshWorld>();
    return world != nullptr && world->SamplePosition(point, maxDistance, hit);
}

}  // namespace Engine
