#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/LayerMask.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/PhysicsProjectSettings.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Camera;
class Collider;
class Rigidbody;
class Transform;

// The physics of one runtime (a service slot, created on first use): a Bullet world holding the enabled
// colliders and rigidbodies of the runtime's scenes.
//
// Fixed steps. Each fixed step (the PhysicsStep hook, after the behaviours' OnFixedUpdate and the FixedTick
// hooks) first moves every collider and body to where its transform stands (a dynamic body whose transform
// was moved is teleported there, keeping its velocity), then simulates one fixed delta, writes the dynamic
// bodies' poses back to their transforms and delivers the trigger entries the step found.
//
// Trigger entries. A pair of colliders on different objects, at least one of them a trigger, whose layers
// meet, enters when the step first finds them overlapping; it enters again only after one of them left the
// world (disabled, deactivated, destroyed) or the two stopped overlapping. For each entry, every active and
// enabled behaviour on the trigger's own object receives OnTriggerEntered(the entering collider), then every
// active and enabled behaviour on the entering collider's own object receives OnTriggerEntered(the trigger).
// When both are triggers, the one that entered the world first counts as the trigger. Behaviours of parent
// objects receive nothing. A handler that takes either collider out of the world cancels what is left of that
// entry and of any later entry of this step that involves it. Any collider counts, static ones included (a
// trigger placed against static geometry hears of it once). A step finds overlaps at the poses it starts
// from, after the sync; the motion it simulates is seen by the next step.
//
// Queries. They see colliders where the last fixed step (or SyncTransforms) put them; a collider enabled
// since is seen where its object stood when it was enabled. Only colliders on the layers of the mask are
// seen; triggers only while Settings().QueriesHitTriggers is on. Results go into the caller's array in the
// order Bullet finds them (not sorted by distance); what does not fit is dropped; the count is returned. No
// query allocates.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The runtime's world, created on first use.
    static PhysicsWorld& Of(Runtime& runtime);

    Runtime& GetRuntime() const { return _runtime; }
    const PhysicsProjectSettings& Settings() const { return _collisions.Settings(); }
    void SetSettings(const PhysicsProjectSettings& settings) { _collisions.SetSettings(settings); }
    glm::vec3 Gravity() const { return _collisions.Gravity(); }

    // The colliders whose shapes touch the sphere, each once.
    int OverlapSphere(const glm::vec3& center, float radius, LayerMask layers, std::span<Collider*> results);
    // A sphere swept from origin along direction up to maxDistance: one hit per collider.
    int SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                   LayerMask layers, std::span<RaycastHit> results);
    // A ray from origin along direction up to maxDistance: one hit per collider. A ray that starts inside a
    // collider does not hit it.
    int Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask layers,
                std::span<RaycastHit> results);
    // The nearest hit of the ray.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask layers,
                 RaycastHit& hit);
    bool Raycast(const Ray& ray, float maxDistance, LayerMask layers, RaycastHit& hit);
    // The nearest hit of the camera's ray through a screen point (pixels, origin bottom-left).
    bool RaycastFromScreen(const Camera& camera, const glm::vec2& pixels, float maxDistance, LayerMask layers,
                           RaycastHit& hit);

    // Moves every collider and body to where its transform stands now (the fixed step starts with this).
    void SyncTransforms();
    // One fixed step of dt seconds, as described above. The PhysicsStep hook calls it with the fixed delta.
    void Step(float dt);

    std::size_t ColliderCount() const { return _colliders.size(); }
    std::size_t BodyCount() const { return _bodies.size(); }

    // The world placement of a transform as the physics sees it (position, rotation, lossy scale).
    static ObjectPose PoseOf(const Transform& transform);

    CollisionWorld& Collisions() { return _collisions; }

private:
    friend class Collider;
    friend class Rigidbody;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void WriteBackBodies();
    void DeliverEntries();

    Runtime& _runtime;
    CollisionWorld _collisions;
    HookToken _hook;
    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
};

}  // namespace Engine
