#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Camera.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/foundation/physics/PhysicsSettings.h"

namespace Kelvadon::Utils::Physic {

// Physics queries of the current runtime into two buffers that are created once (Init) and shared by every
// caller for the rest of the process: one for the colliders of sphere overlaps, one for the hits of sphere
// casts and ray casts. A query writes its results to entries 0 .. count - 1 of its buffer, in the physics
// engine's order (not sorted by distance), drops what does not fit and leaves later entries as they were;
// they are not part of the result. Results stay valid until the next query of the same buffer, so a caller
// walks them at once (it may query the other buffer meanwhile). Main thread only; no query allocates.
class RaycastUtils {
public:
    RaycastUtils() = delete;

    // Keeps the settings and creates new buffers of CachedCollidersSize colliders and CachedRaycastHitsSize
    // hits, replacing earlier ones. A negative size throws std::invalid_argument and changes nothing.
    static void Init(const Game::Physic::PhysicsSettings& settings);

    // Throw std::logic_error before Init.
    static std::span<Engine::Collider* const> CachedColliders();
    static std::span<const Engine::RaycastHit> CachedRaycastHits();

    // The colliders on the mask's layers that touch the sphere.
    static int OverlapSphereNonAlloc(const glm::vec3& position, float radius, Engine::LayerMask layerMask);
    // The hits on the mask's layers of a sphere swept from the position along the direction up to the
    // distance.
    static int SphereNonAlloc(const glm::vec3& position, float radius, const glm::vec3& direction,
                              float maxDistance, Engine::LayerMask layerMask);
    // The hits on the mask's layers of a ray from the origin along the direction up to the distance.
    static int RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                               Engine::LayerMask layerMask);

    // The T on the object of the collider that the camera's ray through the screen point (pixels) hits first
    // within maxDistance; uses no shared buffer. component is null unless the result is true.
    template <class T>
    static bool TryGetComponentRaycast(const Engine::Camera& camera, const glm::vec2& pointerPos,
                                       float maxDistance, Engine::LayerMask layerMask, T*& component) {
        component = nullptr;
        Engine::RaycastHit hit;
        if (!Engine::PhysicsWorld::Of(camera.GetRuntime())
                 .RaycastFromScreen(camera, pointerPos, maxDistance, layerMask, hit)) {
            return false;
        }
        component = hit.Collider->GetSceneObject().GetComponent<T>();
        return component != nullptr;
    }

private:
    static std::vector<Engine::Collider*>& ColliderBuffer();
    static std::vector<Engine::RaycastHit>& HitBuffer();

    static std::vector<Engine::Collider*> s_cachedColliders;
    static std::vector<Engine::RaycastHit> s_cachedRaycastHits;
    static Game::Physic::PhysicsSettings s_settings;
    static bool s_initialized;
};

}  // namespace Kelvadon::Utils::Physic
