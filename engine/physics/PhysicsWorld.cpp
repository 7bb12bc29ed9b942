/*
 * Bridges scene components and the Bullet-backed collision world: it pushes transform poses into
 * records, steps the simulation, copies the results back and turns overlaps into behaviour
 * callbacks. A hook on the runtime's PhysicsStep phase drives that cycle, while queries can be
 * made at other times and read whatever poses the records hold then. Queries pass a callback to
 * the collision world and translate the records it reports into their owning colliders, skipping
 * records without one. The two component lists are unordered, and each component stores its own
 * index in its list.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {

// Callers test Owner() first, so the Collider stored here is not null for the hits they return.
RaycastHit ToRaycastHit(const CollisionWorld::Hit& hit) {
    RaycastHit result;
    result.Collider = hit.Record->Owner();
    result.Point = hit.Point;
    result.Normal = hit.Normal;
    result.Distance = hit.Distance;
    return result;
}

// Calls OnTriggerEntered(other) on the active and enabled behaviours of the object, for as long as the entry
// stays current.
void NotifyEntered(SceneObject& object, Collider& other, const CollisionWorld::TriggerEntry& entry) {
    const auto& components = object.Components();
    // Indexing with a fresh size() each round, since a handler runs inside the loop and could
    // change the component list.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!entry.StillCurrent()) {
            return;
        }
        if (Behaviour* behaviour = components[i]->AsBehaviour();
            behaviour != nullptr && behaviour->IsActiveAndEnabled()) {
            BehaviourDispatch::TriggerEntered(*behaviour, other);
        }
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : _runtime(runtime) {
    _hook = runtime.AddHook(FramePhase::PhysicsStep, [this] { Step(_runtime.GetTime().FixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
    // The hook's lambda holds this, so it is removed before anything else is torn down.
    _runtime.RemoveHook(_hook);
    // Components still listed here may outlive this world, so their pointer to it is cleared
    // rather than left dangling.
    for (Collider* collider : _colliders) {
        collider->_listed = false;
        collider->_world = nullptr;
    }
    for (Rigidbody* body : _bodies) {
        body->_listed = false;
        body->_world = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) {
    return runtime.Services().GetOrCreate<PhysicsWorld>(runtime);
}

ObjectPose PhysicsWorld::PoseOf(const Transform& transform) {
    return ObjectPose{transform.Position(), transform.Rotation(), transform.LossyScale()};
}

// The collision world may report a record more than once, so each collider is looked up among
// those already stored. With room for two, reports of A, A, B, C store A and B and return 2. An
// empty span returns 0.
int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask layers,
                                std::span<Collider*> results) {
    std::size_t count = 0;
    _collisions.OverlapSphere(center, radius, layers.Value(), [&](ColliderRecord& record) {
        Collider* collider = record.Owner();
        if (collider == nullptr || count == results.size()) {
            return;
        }
        const auto stored = results.first(count);
        if (std::find(stored.begin(), stored.end(), collider) == stored.end()) {
            results[count++] = collider;
        }
    });
    return static_cast<int>(count);
}

int PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                             float maxDistance, LayerMask layers, std::span<RaycastHit> results) {
    std::size_t count = 0;
    _collisions.SphereCast(origin, radius, direction, maxDistance, layers.Value(),
                           [&](const CollisionWorld::Hit& hit) {
                               // No duplicate search is needed, as a cast reports one hit per
                               // record. Once the array is full later hits are dropped, even
                               // nearer ones.
                               if (hit.Record->Owner() != nullptr && count < results.size()) {
                                   results[count++] = ToRaycastHit(hit);
                               }
                           });
    return static_cast<int>(count);
}

int PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                          LayerMask layers, std::span<RaycastHit> results) {
    std::size_t count = 0;
    _collisions.Raycast(origin, direction, maxDistance, layers.Value(), [&](const CollisionWorld::Hit& hit) {
        if (hit.Record->Owner() != nullptr && count < results.size()) {
            results[count++] = ToRaycastHit(hit);
        }
    });
    return static_cast<int>(count);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           LayerMask layers, RaycastHit& hit) {
    CollisionWorld::Hit found;
    // Only the nearest record is considered: if it has no owner the result is false, and hit is
    // written only on success.
    if (!_collisions.RaycastClosest(origin, direction, maxDistance, layers.Value(), found) ||
        found.Record->Owner() == nullptr) {
        return false;
    }
    hit = ToRaycastHit(found);
    return true;
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask layers, RaycastHit& hit) {
    return Raycast(ray.Origin, ray.Direction, maxDistance, layers, hit);
}

bool PhysicsWorld::RaycastFromScreen(const Camera& camera, const glm::vec2& pixels, float maxDistance,
                                     LayerMask layers, RaycastHit& hit) {
    return Raycast(camera.ScreenPointToRay(pixels), maxDistance, layers, hit);
}

void PhysicsWorld::SyncTransforms() {
    // Only transforms whose world values were computed again since the last sync can stand somewhere else: an
    // unchanged stamp means the same pose, already given to the record.
    for (Rigidbody* body : _bodies) {
        const Transform& transform = body->GetTransform();
        if (const std::uint64_t stamp = transform.WorldStamp(); stamp != body->_syncedStamp) {
            const ObjectPose pose = PoseOf(transform);
            // WriteBackBodies changes the transform and so its stamp, but leaves the same pose in
            // _lastPose. This comparison keeps that from being handed back to the record as a
            // teleport.
            if (!(pose == body->_lastPose)) {
                body->_record->SetPose(pose);
                body->_lastPose = pose;
            }
            body->_syncedStamp = stamp;
        }
        // Set on every sync, because the stamp speaks only for the pose.
        body->_record->SetLayer(body->GetSceneObject().Layer());
    }
    for (Collider* collider : _colliders) {
        collider->_record->SetLayer(collider->Layer());
        const Transform& transform = collider->GetTransform();
        if (const std::uint64_t stamp = transform.WorldStamp(); stamp != collider->_syncedStamp) {
            collider->_record->SetPose(PoseOf(transform));
            collider->_syncedStamp = stamp;
        }
    }
}

// The order matters: the simulation starts from synced poses, and handlers run last so they find
// transforms already moved.
void PhysicsWorld::Step(float dt) {
    SyncTransforms();
    _collisions.Step(dt);
    WriteBackBodies();
    DeliverEntries();
}

void PhysicsWorld::WriteBackBodies() {
    for (Rigidbody* body : _bodies) {
        // A kinematic body follows its transform, so there is nothing to copy back.
        if (body->_record->IsKinematic()) {
            continue;
        }
        const ObjectPose simulated = body->_record->Pose();
        Transform& transform = body->GetTransform();
        transform.SetPosition(simulated.Position);
        transform.SetRotation(simulated.Rotation);
        // Read back from the transform instead of storing simulated, because a parent's transform
        // can round the values. If 2.0 came back as 2.0000002, storing 2.0 would make the next
        // sync see a move.
        body->_lastPose = PoseOf(transform);
        // The body's own colliders (its triggers in particular) follow at once, so queries see them there.
        for (ColliderRecord* record : body->_record->Attached()) {
            if (const Collider* collider = record->Owner(); collider != nullptr && collider->_listed) {
                record->SetPose(body->_lastPose);
            }
        }
    }
}

void PhysicsWorld::DeliverEntries() {
    for (const CollisionWorld::TriggerEntry& entry : _collisions.Entries()) {
        // Checked again for each entry, since handlers of earlier entries may have removed either
        // collider.
        if (!entry.StillCurrent()) {
            continue;
        }
        Collider* trigger = entry.A->Owner();
        Collider* entering = entry.B->Owner();
        if (trigger == nullptr || entering == nullptr) {
            continue;
        }
        // At least one side is a trigger, so if A is not, B must be. When both are, A keeps the
        // role.
        if (!trigger->IsTrigger()) {
            std::swap(trigger, entering);
        }
        NotifyEntered(trigger->GetSceneObject(), *entering, entry);
        NotifyEntered(entering->GetSceneObject(), *trigger, entry);
    }
}

void PhysicsWorld::AddCollider(Collider& collider) {
    collider._worldIndex = _colliders.size();
    collider._listed = true;
    _colliders.push_back(&collider);
}

// The last collider fills the gap: removing A from [A, B, C] gives [C, B], with C's index now 0.
// The collider must be listed, or its index would point at another's slot.
void PhysicsWorld::RemoveCollider(Collider& collider) {
    Collider* last = _colliders.back();
    _colliders[collider._worldIndex] = last;
    last->_worldIndex = collider._worldIndex;
    _colliders.pop_back();
    collider._listed = false;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    body._worldIndex = _bodies.size();
    body._listed = true;
    _bodies.push_back(&body);
}

// Same swap as for colliders, with the same need for the body to be listed.
void PhysicsWorld::RemoveBody(Rigidbody& body) {
    Rigidbody* last = _bodies.back();
    _bodies[body._worldIndex] = last;
    last->_worldIndex = body._worldIndex;
    _bodies.pop_back();
    body._listed = false;
}

}  // namespace Engine
