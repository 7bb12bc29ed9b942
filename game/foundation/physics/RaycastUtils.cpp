/*
 * Runs sphere overlaps, sphere casts and ray casts in the physics world of the current runtime and
 * leaves the results in two static buffers. Init sizes the buffers and must come first, since the
 * queries and the span accessors fetch their buffer through a getter that throws until then. A
 * query returns its result count, and the caller reads that many entries through the matching
 * span.
 */
#include "game/foundation/physics/RaycastUtils.h"

#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"

namespace Kelvadon::Utils::Physic {

std::vector<Engine::Collider*> RaycastUtils::s_cachedColliders;
std::vector<Engine::RaycastHit> RaycastUtils::s_cachedRaycastHits;
Game::Physic::PhysicsSettings RaycastUtils::s_settings;
bool RaycastUtils::s_initialized = false;

namespace {

Engine::PhysicsWorld& CurrentWorld() {
    return Engine::PhysicsWorld::Of(Engine::Runtime::RequireCurrent());
}

void RequireSize(const char* field, int size) {
    if (size < 0) {
        throw std::invalid_argument(std::string("PhysicsSettings.") + field + " must not be negative, got " +
                                    std::to_string(size));
    }
}

}  // namespace

void RaycastUtils::Init(const Game::Physic::PhysicsSettings& settings) {
    // Both sizes are checked before the first assignment: with sizes 16 and -1 the second check
    // throws while the earlier settings and buffers are still in place.
    RequireSize("CachedCollidersSize", settings.CachedCollidersSize);
    RequireSize("CachedRaycastHitsSize", settings.CachedRaycastHitsSize);
    s_settings = settings;
    // The vector is filled with null pointers, not merely reserved, because queries write into
    // existing entries. Replacing it invalidates spans handed out earlier.
    s_cachedColliders =
        std::vector<Engine::Collider*>(static_cast<std::size_t>(settings.CachedCollidersSize));
    s_cachedRaycastHits =
        std::vector<Engine::RaycastHit>(static_cast<std::size_t>(settings.CachedRaycastHitsSize));
    // Set last, so if creating a buffer throws during the first Init, queries still refuse to run.
    s_initialized = true;
}

std::vector<Engine::Collider*>& RaycastUtils::ColliderBuffer() {
    if (!s_initialized) {
        throw std::logic_error("RaycastUtils.Init must run before the first physics query");
    }
    return s_cachedColliders;
}

std::vector<Engine::RaycastHit>& RaycastUtils::HitBuffer() {
    if (!s_initialized) {
        throw std::logic_error("RaycastUtils.Init must run before the first physics query");
    }
    return s_cachedRaycastHits;
}

std::span<Engine::Collider* const> RaycastUtils::CachedColliders() {
    // The span covers the full buffer, so its size is the capacity and not the number of results.
    return ColliderBuffer();
}

std::span<const Engine::RaycastHit> RaycastUtils::CachedRaycastHits() {
    return HitBuffer();
}

int RaycastUtils::OverlapSphereNonAlloc(const glm::vec3& position, float radius,
                                        Engine::LayerMask layerMask) {
    std::vector<Engine::Collider*>& buffer = ColliderBuffer();
    return CurrentWorld().OverlapSphere(position, radius, layerMask, buffer);
}

int RaycastUtils::SphereNonAlloc(const glm::vec3& position, float radius, const glm::vec3& direction,
                                 float maxDistance, Engine::LayerMask layerMask) {
    std::vector<Engine::RaycastHit>& buffer = HitBuffer();
    return CurrentWorld().SphereCast(position, radius, direction, maxDistance, layerMask, buffer);
}

int RaycastUtils::RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  Engine::LayerMask layerMask) {
    std::vector<Engine::RaycastHit>& buffer = HitBuffer();
    return CurrentWorld().Raycast(origin, direction, maxDistance, layerMask, buffer);
}

}  // namespace Kelvadon::Utils::Physic
