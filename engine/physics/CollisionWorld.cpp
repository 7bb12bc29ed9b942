/*
 * Wraps a Bullet dynamics world: decides which objects may meet, finds trigger pairs that have
 * just begun to touch, and answers ray, sweep and overlap queries in terms of collider records.
 * Objects come in through Admit, leave play through Park, which keeps them in Bullet far away and
 * without pairs, and leave Bullet through Drop. Step runs the simulation and then compares the
 * touching trigger pairs with those of the step before. An object's user index tells whether its
 * user pointer is a record or a body, so both must be set before it is admitted. Layer queries
 * filter twice, by layer bits on the broadphase proxy and then by each record's own state.
 */
#include "engine/physics/CollisionWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/BodyRecord.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderRecord.h"

namespace Engine {

namespace {

// Queries accept a radius of zero and raise it to this, so that Bullet always works with a sphere
// of some size.
constexpr float SmallestQueryRadius = 1.0e-4f;

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The layer must lie in 0..31 for the shift to be defined. Layer 3 is on the mask 0b1000 and off
// the mask 0b0111.
bool OnMask(std::uint32_t layerMask, int layer) {
    return ((layerMask >> layer) & 1u) != 0;
}

// Two null groups do not count as the same, so records without a group can still meet each other.
bool SameGroup(const void* a, const void* b) {
    return a != nullptr && a == b;
}

// A unit direction and a usable length for a cast, or false when the cast can hit nothing.
bool PrepareCast(glm::vec3 origin, glm::vec3& direction, float& distance) {
    // NaN needs a test of its own because it passes the comparison with zero. An infinite distance
    // is let through and cut to MaxCastDistance below.
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance) || distance <= 0.0f) {
        return false;
    }
    const float length = glm::length(direction);
    if (length < 1.0e-6f) {
        return false;
    }
    // Both arguments are rewritten for the caller: with a unit direction, a hit fraction times the
    // distance is a length in world units. Direction (0, 0, 2) becomes (0, 0, 1), and the distance
    // is not scaled along with it.
    direction /= length;
    distance = std::min(distance, CollisionWorld::MaxCastDistance);
    return true;
}

// The participant of a Bullet object, as the pair filter sees it.
struct Participant {
    // Stays false for a parked object, an object of another kind and a body that carries nothing;
    // PairMeets refuses all of these.
    bool Valid = false;
    const void* Group = nullptr;
    int Layer = 0;
    bool Trigger = false;
    // True only for a body that is not kinematic and carries something solid; a record's own
    // object never sets it.
    bool DynamicSolid = false;
};

// Reads the live state of the record or body, so the answer holds only for the moment. Code that
// changes layer, trigger flag or group has to have the pairs filtered again.
Participant Describe(const btCollisionObject* object) {
    Participant participant;
    if (!CollisionWorld::InPlay(object)) {
        return participant;
    }
    if (object->getUserIndex() == CollisionWorld::RecordObjectKind) {
        const auto* record = static_cast<const ColliderRecord*>(object->getUserPointer());
        participant.Valid = true;
        participant.Group = record->Group();
        participant.Layer = record->Layer();
        participant.Trigger = record->IsTrigger();
    } else if (object->getUserIndex() == CollisionWorld::BodyObjectKind) {
        const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
        participant.Valid = body->CarriedCount() > 0;
        participant.Group = body->Group();
        participant.Layer = body->Layer();
        participant.Trigger = body->IsTriggerBody();
        participant.DynamicSolid = !body->IsKinematic() && body->SolidCount() > 0;
    }
    return participant;
}

// Whether a Bullet object stands for a trigger: a trigger's own object, or a body that carries only triggers.
bool CarriesTrigger(const btCollisionObject* object) {
    // The user pointer is cast without a check, so the user index has to be asked first.
    if (object->getUserIndex() == CollisionWorld::RecordObjectKind) {
        return static_cast<const ColliderRecord*>(object->getUserPointer())->IsTrigger();
    }
    return object->getUserIndex() == CollisionWorld::BodyObjectKind &&
           static_cast<const BodyRecord*>(object->getUserPointer())->IsTriggerBody();
}

// A local normal is turned by the object's basis alone; a position offset must not enter into a
// direction.
glm::vec3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool normalInWorldSpace) {
    return BulletMath::ToGlm(normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal);
}

}  // namespace

// Bullet's dispatcher keeps a list of the live contact manifolds, including the short-lived ones of queries;
// its room is made once for as many manifolds as the dispatcher's pool holds, so a new peak never allocates.
class ReservingDispatcher : public btCollisionDispatcher {
public:
    // A subclass is needed because the manifold list is a protected member of Bullet's dispatcher.
    explicit ReservingDispatcher(btCollisionConfiguration* configuration)
        : btCollisionDispatcher(configuration) {
        m_manifoldsPtr.reserve(ManifoldRoom);
    }

    // Not a limit: with more live manifolds than this the list grows and allocates.
    static constexpr int ManifoldRoom = 4096;
};

// Puts PairMeets in the place of Bullet's own group and mask test for pairs. That leaves the
// proxy's filter group free to hold the layer bits that queries read, without any effect on which
// pairs form.
class CollisionWorld::PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const CollisionWorld& world) : _world(world) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        return _world.PairMeets(static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                                static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    }

private:
    const CollisionWorld& _world;
};

// Guards a reader of the entries against changes made since they were collected, for instance by
// the handling of an earlier entry. The serials catch a record that left and came back, which
// InWorld alone would miss. Both records must still exist, as they are read here.
bool CollisionWorld::TriggerEntry::StillCurrent() const {
    return A->InWorld() && B->InWorld() && A->Serial() == SerialA && B->Serial() == SerialB;
}

CollisionWorld::CollisionWorld(const PhysicsProjectSettings& settings) : _settings(settings) {
    _filter = std::make_unique<PairFilter>(*this);
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<ReservingDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    // Set before any object is added, so that every pair goes through the filter.
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // Bullet keeps plain pointers to these parts, so they are made before the world and must
    // outlive it.
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get());
    _world->setGravity(btVector3(0, GravityY, 0));
    _querySphere = std::make_unique<btSphereShape>(1.0f);
    // The shared probe of the contact queries. It is handed to contactTest and never added to the
    // world, so no other query can find it.
    _queryObject = std::make_unique<btCollisionObject>();
    _queryObject->setCollisionShape(_querySphere.get());
    _previousPairs.reserve(PairRoom);
    _currentPairs.reserve(PairRoom);
    _entries.reserve(PairRoom);
}

// Runs while the Bullet world still exists, so that bodies and records can take their objects out
// of it. Records that live on then hold a null world and no longer unregister.
CollisionWorld::~CollisionWorld() {
    for (BodyRecord* body : _bodies) {
        body->DetachFromWorld();
    }
    for (ColliderRecord* record : _records) {
        record->DetachFromWorld();
    }
    _bodies.clear();
    _records.clear();
}

void CollisionWorld::SetSettings(const PhysicsProjectSettings& settings) {
    _settings = settings;
    // Pairs already in the broadphase were admitted under the old matrix: every object in play leaves and
    // enters again.
    for (ColliderRecord* record : _records) {
        // Goes around Refresh on purpose: the record keeps its serial, so a trigger pair that goes
        // on touching is not reported again. Admit also works out the query layers anew, which
        // brings in a changed QueriesHitTriggers.
        if (record->_placement == ColliderRecord::Placement::Standalone) {
            record->RemoveStandalone();
            record->AddStandalone();
        }
    }
    for (BodyRecord* body : _bodies) {
        if (body->_inWorld) {
            body->Remove();
            body->Insert();
        }
    }
}

void CollisionWorld::Step(float dt) {
    if (dt > 0.0f) {
        // With zero substeps allowed, Bullet makes a single step of exactly dt instead of
        // collecting time for fixed steps.
        _world->stepSimulation(dt, 0, dt);
    }
    // Also runs when no time passes. The same contacts then match the previous pairs, so entries
    // already reported are cleared and do not come up twice.
    CollectEntries();
}

btCollisionShape* CollisionWorld::EmptyShape() {
    // Shared by all worlds and never freed before the program ends, so any object may go on
    // pointing at it. It has no user pointer, so RecordOfShape gives null for it.
    static btEmptyShape shape;
    return &shape;
}

// Being in Bullet does not mean taking part, since parked objects stay there. This state is what
// the pair filter, the query layers and the mover's tests rely on.
bool CollisionWorld::InPlay(const btCollisionObject* object) {
    if (object->getUserIndex() == RecordObjectKind) {
        return static_cast<const ColliderRecord*>(object->getUserPointer())->_placement ==
               ColliderRecord::Placement::Standalone;
    }
    return object->getUserIndex() == BodyObjectKind &&
           static_cast<const BodyRecord*>(object->getUserPointer())->_inWorld;
}

void CollisionWorld::Admit(btCollisionObject& object) {
    // A missing proxy means that Bullet does not hold the object yet. In both cases the caller has
    // already set its in-play state, shape and transform, because the layer bits, the box and the
    // pairs are all worked out from them.
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    btRigidBody* body = btRigidBody::upcast(&object);
    // The proxy's filter group holds the layer bit under which queries see the object (0: none), so that
    // a query passes objects by without reading them; the pair filter decides pairs on its own.
    const auto layers = static_cast<int>(QueryLayers(object));
    if (proxy == nullptr) {
        if (body != nullptr) {
            _world->addRigidBody(body, layers, -1);
        } else {
            _world->addCollisionObject(&object, layers, -1);
        }
        return;
    }
    proxy->m_collisionFilterGroup = layers;
    if (body != nullptr) {
        // Undoes the DISABLE_SIMULATION that Park set. The plain setter is ignored in that state,
        // hence the forced one.
        body->forceActivationState(DISABLE_DEACTIVATION);
    }
    // A parked proxy has no pairs, so it may take a new identity, the one a new proxy would get: the pair
    // cache orders the two objects of a pair by it, and so does every contact it reports.
    proxy->m_uniqueId = ++_broadphase->m_gid;
    // Must come before the search, which reads the box stored in the proxy.
    _world->updateSingleAabb(&object);
    // Then the pairs a new proxy would find where it stands (the filter admits the object by now).
    struct PairFinder : btBroadphaseAabbCallback {
        btBroadphaseProxy* Self = nullptr;
        btDbvtBroadphase* Broadphase = nullptr;
        bool process(const btBroadphaseProxy* other) override {
            // The search runs over the trees that hold the proxy itself, so it finds its own box
            // too.
            if (other != Self) {
                // The cache applies the pair filter and returns an existing pair instead of adding
                // it twice, so pairs already found by the box update do no harm.
                Broadphase->m_paircache->addOverlappingPair(Self, const_cast<btBroadphaseProxy*>(other));
                // Bullet checks at least this many pairs in its next clean-up, and its own pair
                // search counts in the same way.
                ++Broadphase->m_newpairs;
            }
            return true;
        }
    } finder;
    finder.Self = proxy;
    finder.Broadphase = _broadphase.get();
    _broadphase->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, finder);
}

// Takes an object out of play but leaves it in Bullet, so that Admit can bring it back without a
// new proxy. The caller clears the in-play state first; otherwise the filter could accept pairs at
// the parking place.
void CollisionWorld::Park(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr) {
        return;
    }
    // With no layer bit left, QueryAccepts refuses the proxy for every mask.
    proxy->m_collisionFilterGroup = 0;
    // The dispatcher is passed along so that the contact manifolds of these pairs are released
    // too; CollectEntries then no longer sees them.
    _broadphase->m_paircache->removeOverlappingPairsContainingProxy(proxy, _dispatcher.get());
    _broadphase->m_needcleanup = true;
    // Parked far from play, each object at a place of its own, so that neither queries nor the pair search
    // of moving objects go near it; Bullet keeps its box there at no cost. Only the origin moves: the basis,
    // which the inertia of a body is worked out from, stays. Whoever admits it again puts it back first.
    btTransform parked = object.getWorldTransform();
    // Id 10000 gives slot 1808 and row 2, since 10000 = 2 * 4096 + 1808. Places repeat only after
    // 4096 * 4096 ids.
    const auto slot = static_cast<btScalar>(proxy->m_uniqueId % 4096);
    const auto row = static_cast<btScalar>(proxy->m_uniqueId / 4096 % 4096);
    parked.setOrigin(btVector3(ParkingDistance + ParkingSpacing * slot, -ParkingDistance,
                               ParkingDistance + ParkingSpacing * row));
    object.setWorldTransform(parked);
    if (btRigidBody* body = btRigidBody::upcast(&object)) {
        // Bullet's box for a moving body also covers its interpolation transform. Left at the old
        // place, that would stretch the box from there to the parking place.
        body->setInterpolationWorldTransform(parked);
        // Neither moved by the simulation nor woken by anything until it is admitted again.
        body->forceActivationState(DISABLE_SIMULATION);
    }
    _world->updateSingleAabb(&object);
}

// Takes the object out of Bullet for good, which has to happen before it is freed. A second call
// does nothing, because removal clears the broadphase handle.
void CollisionWorld::Drop(btCollisionObject& object) {
    if (object.getBroadphaseHandle() == nullptr) {
        return;
    }
    if (btRigidBody* body = btRigidBody::upcast(&object)) {
        _world->removeRigidBody(body);
    } else {
        _world->removeCollisionObject(&object);
    }
}

// Serves the contact queries, where Bullet reports the child shape that was touched. RebuildShape
// writes the user pointer on each shape it makes.
ColliderRecord* CollisionWorld::RecordOfShape(const btCollisionShape* shape) {
    return shape != nullptr ? static_cast<ColliderRecord*>(shape->getUserPointer()) : nullptr;
}

// The child index matters only for a body, where it picks the record out of the compound. An own
// object stands for one record whatever the index, and an object of another kind gives null.
ColliderRecord* CollisionWorld::RecordOf(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == RecordObjectKind) {
        return static_cast<ColliderRecord*>(object->getUserPointer());
    }
    if (object->getUserIndex() == BodyObjectKind) {
        return static_cast<const BodyRecord*>(object->getUserPointer())->ChildAt(childIndex);
    }
    return nullptr;
}

bool CollisionWorld::PairMeets(const btCollisionObject* a, const btCollisionObject* b) const {
    const Participant first = Describe(a);
    const Participant second = Describe(b);
    if (!first.Valid || !second.Valid || SameGroup(first.Group, second.Group)) {
        return false;
    }
    if (!_settings.LayerCollisions.Collide(first.Layer, second.Layer)) {
        return false;
    }
    // Two solids need a dynamic body between them: a falling box meets a static record, but a
    // kinematic body does not. A trigger is enough by itself, even against something that never
    // moves.
    return first.Trigger || second.Trigger || first.DynamicSolid || second.DynamicSolid;
}

void CollisionWorld::CollectEntries() {
    _currentPairs.clear();
    const int manifolds = _dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(m);
        const btCollisionObject* body0 = manifold->getBody0();
        const btCollisionObject* body1 = manifold->getBody1();
        // A cheap test on the objects first, so that contacts between solids are not looked at
        // point by point.
        if (!CarriesTrigger(body0) && !CarriesTrigger(body1)) {
            continue;
        }
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet also keeps points of shapes that are merely close. A distance of exactly zero
            // counts as touching.
            if (point.getDistance() > 0.0f) {
                continue;
            }
            ColliderRecord* a = RecordOf(body0, point.m_index0);
            ColliderRecord* b = RecordOf(body1, point.m_index1);
            // The filter judged a body by its own group and layer, so the records that really
            // touch are checked again one by one.
            if (a == nullptr || b == nullptr || !a->InWorld() || !b->InWorld() ||
                SameGroup(a->Group(), b->Group()) ||
                !_settings.LayerCollisions.Collide(a->Layer(), b->Layer())) {
                continue;
            }
            // Bullet may list the two in either order. With the lower serial first, 9 and 4 give
            // the same key as 4 and 9.
            if (a->Serial() > b->Serial()) {
                std::swap(a, b);
            }
            // Added once per contact point: a pair that touches at four points is listed four
            // times until the duplicates are erased below.
            _currentPairs.push_back({a->Serial(), b->Serial(), a, b});
        }
    }
    // Orders by the lower serial and then by the higher, so (4, 9) comes before (4, 12), and that
    // before (5, 6).
    const auto less = [](const PairKey& x, const PairKey& y) {
        return x.Low != y.Low ? x.Low < y.Low : x.High < y.High;
    };
    const auto same = [](const PairKey& x, const PairKey& y) { return x.Low == y.Low && x.High == y.High; };
    // Sorting brings equal keys together for unique, gives entries an order that does not depend
    // on Bullet's list, and allows the single pass below.
    std::sort(_currentPairs.begin(), _currentPairs.end(), less);
    _currentPairs.erase(std::unique(_currentPairs.begin(), _currentPairs.end(), same), _currentPairs.end());

    _entries.clear();
    // Both lists are sorted, so one walk through them is enough. With (1, 2) and (4, 9) before and
    // (1, 2), (3, 5) and (4, 9) now, only (3, 5) becomes an entry.
    auto previous = _previousPairs.begin();
    for (const PairKey& pair : _currentPairs) {
        while (previous != _previousPairs.end() && less(*previous, pair)) {
            ++previous;
        }
        // Only serials are compared. The pointers in the previous list are not followed, as their
        // records may be gone by now.
        if (previous == _previousPairs.end() || !same(*previous, pair)) {
            _entries.push_back({pair.A, pair.B, pair.Low, pair.High});
        }
    }
    // Swapping keeps the room of both lists for the next step; the old pairs are cleared when it
    // starts.
    std::swap(_previousPairs, _currentPairs);
}

// The second filter of a layer query. A body's proxy has one layer bit for all it carries, so each
// record found in it is still judged by its own layer and trigger flag.
bool CollisionWorld::QueryAcceptsRecord(const ColliderRecord& record, std::uint32_t layerMask) const {
    return record.InWorld() && OnMask(layerMask, record.Layer()) &&
           (!record.IsTrigger() || _settings.QueriesHitTriggers);
}

// Admit stores the result in the proxy, so it goes stale until the object is admitted again;
// SetLayer and SetTrigger reinsert an own object for this reason. A record on layer 5 gives 1 <<
// 5, which is 32.
std::uint32_t CollisionWorld::QueryLayers(const btCollisionObject& object) const {
    if (!InPlay(&object)) {
        return 0;
    }
    if (object.getUserIndex() == RecordObjectKind) {
        const auto* record = static_cast<const ColliderRecord*>(object.getUserPointer());
        return record->IsTrigger() && !_settings.QueriesHitTriggers ? 0u : 1u << record->Layer();
    }
    if (object.getUserIndex() == BodyObjectKind) {
        const auto* body = static_cast<const BodyRecord*>(object.getUserPointer());
        return body->CarriedCount() == 0 || (body->IsTriggerBody() && !_settings.QueriesHitTriggers)
                   ? 0u
                   : 1u << body->Layer();
    }
    return 0;
}

bool CollisionWorld::QueryAccepts(const btBroadphaseProxy* proxy, std::uint32_t layerMask) {
    // Casting back to unsigned undoes the cast in Admit, so layer 31, which lands on the sign bit,
    // is tested like the others.
    return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask) != 0;
}

// Calls the sink for each contact point, so a record may arrive more than once. The sink runs
// inside the contact test while the shared probe is in use, so it must not start another
// OverlapSphere or Penetrations.
void CollisionWorld::OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask,
                                   FunctionRef<void(ColliderRecord&)> sink) {
    if (!Finite(center) || !std::isfinite(radius) || radius < 0.0f || layerMask == 0) {
        return;
    }
    struct Callback : btCollisionWorld::ContactResultCallback {
        CollisionWorld* World;
        const btCollisionObject* Query;
        std::uint32_t Mask;
        FunctionRef<void(ColliderRecord&)>* Sink;

        bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryAccepts(proxy, Mask); }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                                 const btCollisionObjectWrapper* wrap1, int, int) override {
            // Shapes that are only near are passed over; exact touch counts as overlap.
            if (point.getDistance() > 0.0f) {
                return 0;
            }
            // Bullet may put the probe on either side of the contact.
            const btCollisionObjectWrapper* other = wrap0->getCollisionObject() == Query ? wrap1 : wrap0;
            // For a body the wrapper holds the child shape, so its user pointer leads straight to
            // the record without a child index.
            ColliderRecord* record = RecordOfShape(other->getCollisionShape());
            if (record != nullptr && World->QueryAcceptsRecord(*record, Mask)) {
                (*Sink)(*record);
            }
            return 0;
        }
    } callback;
    callback.World = this;
    callback.Query = _queryObject.get();
    callback.Mask = layerMask;
    callback.Sink = &sink;

    // The shared sphere is resized for each query instead of being made anew.
    _queryObject->setCollisionShape(_querySphere.get());
    _querySphere->setUnscaledRadius(std::max(radius, SmallestQueryRadius));
    _queryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), BulletMath::ToBullet(center)));
    _world->contactTest(_queryObject.get(), callback);
}

// Reports every accepted hit, not just the nearest, and in no order of distance. Input that cannot
// hit anything ends without a call to the sink.
void CollisionWorld::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                std::uint32_t layerMask, FunctionRef<void(const Hit&)> sink) {
    if (!std::isfinite(radius) || radius < 0.0f || layerMask == 0 ||
        !PrepareCast(origin, direction, maxDistance)) {
        return;
    }
    struct Callback : btCollisionWorld::ConvexResultCallback {
        CollisionWorld* World;
        std::uint32_t Mask;
        float Distance;
        FunctionRef<void(const Hit&)>* Sink;

        bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryAccepts(proxy, Mask); }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                 bool normalInWorldSpace) override {
            // Bullet passes the child index of a compound in the triangle index; without shape
            // info it stays -1.
            const int child =
                result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
            ColliderRecord* record = RecordOf(result.m_hitCollisionObject, child);
            if (record != nullptr && World->QueryAcceptsRecord(*record, Mask)) {
                Hit hit;
                hit.Record = record;
                // Despite its name, Bullet gives this point in world space for convex sweeps.
                hit.Point = BulletMath::ToGlm(result.m_hitPointLocal);
                hit.Normal =
                    WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace);
                // How far the sphere's centre has travelled, not the distance to the hit point:
                // fraction 0.25 of a cast of 8 gives 2.
                hit.Distance = result.m_hitFraction * Distance;
                (*Sink)(hit);
            }
            // Returned unchanged, so the sweep is not cut short and later objects are still tested
            // in full.
            return m_closestHitFraction;
        }
    } callback;
    callback.World = this;
    callback.Mask = layerMask;
    callback.Distance = maxDistance;
    callback.Sink = &sink;

    // A sphere of its own, so that a cast leaves the shared probe alone.
    btSphereShape shape(std::max(radius, SmallestQueryRadius));
    const btTransform from(btQuaternion::getIdentity(), BulletMath::ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), BulletMath::ToBullet(origin + direction * maxDistance));
    _world->convexSweepTest(&shape, from, to, callback, 0.0f);
}

void CollisionWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                             std::uint32_t layerMask, FunctionRef<void(const Hit&)> sink) {
    if (layerMask == 0 || !PrepareCast(origin, direction, maxDistance)) {
        return;
    }
    struct Callback : btCollisionWorld::RayResultCallback {
        CollisionWorld* World;
        std::uint32_t Mask;
        glm::vec3 Origin;
        glm::vec3 Direction;
        float Distance;
        FunctionRef<void(const Hit&)>* Sink;

        bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryAccepts(proxy, Mask); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            const int child =
                result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
            ColliderRecord* record = RecordOf(result.m_collisionObject, child);
            if (record != nullptr && World->QueryAcceptsRecord(*record, Mask)) {
                Hit hit;
                hit.Record = record;
                hit.Distance = result.m_hitFraction * Distance;
                // A ray result carries no point, so it is worked out along the unit direction.
                hit.Point = Origin + Direction * hit.Distance;
                hit.Normal =
                    WorldNormal(result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace);
                (*Sink)(hit);
            }
            // The fraction is never lowered, which keeps objects behind this one in the results.
            return m_closestHitFraction;
        }
    } callback;
    callback.World = this;
    callback.Mask = layerMask;
    callback.Origin = origin;
    callback.Direction = direction;
    callback.Distance = maxDistance;
    callback.Sink = &sink;
    _world->rayTest(BulletMath::ToBullet(origin), BulletMath::ToBullet(origin + direction * maxDistance),
                    callback);
}

// Finds the nearest accepted hit. On false, hit is left as the caller passed it.
bool CollisionWorld::RaycastClosest(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    std::uint32_t layerMask, Hit& hit) {
    if (layerMask == 0 || !PrepareCast(origin, direction, maxDistance)) {
        return false;
    }
    struct Callback : btCollisionWorld::RayResultCallback {
        CollisionWorld* World;
        std::uint32_t Mask;
        glm::vec3 Origin;
        glm::vec3 Direction;
        float Distance;
        Hit Best;

        bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryAccepts(proxy, Mask); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            const int child =
                result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
            ColliderRecord* record = RecordOf(result.m_collisionObject, child);
            // A refused record must not shorten the ray, or it would hide what lies behind it. At
            // equal fractions the first one found stays.
            if (record == nullptr || !World->QueryAcceptsRecord(*record, Mask) ||
                result.m_hitFraction >= m_closestHitFraction) {
                return m_closestHitFraction;
            }
            // Lowering the fraction lets Bullet skip whatever lies farther along the ray.
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            Best.Record = record;
            Best.Distance = result.m_hitFraction * Distance;
            Best.Point = Origin + Direction * Best.Distance;
            Best.Normal = WorldNormal(result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace);
            return m_closestHitFraction;
        }
    } callback;
    callback.World = this;
    callback.Mask = layerMask;
    callback.Origin = origin;
    callback.Direction = direction;
    callback.Distance = maxDistance;
    _world->rayTest(BulletMath::ToBullet(origin), BulletMath::ToBullet(origin + direction * maxDistance),
                    callback);
    if (callback.Best.Record == nullptr) {
        return false;
    }
    hit = callback.Best;
    return true;
}

namespace {

// Selects the solid records a hand-moved record runs into.
bool BlocksMover(const CollisionWorld& world, const ColliderRecord& mover, const btCollisionObject* object,
                 FunctionRef<bool(const ColliderRecord&)>& ignore) {
    // These tests read live state instead of the proxy's layer bits, since a mover collides by the
    // layer matrix and not by a query mask.
    if (!CollisionWorld::InPlay(object)) {
        return false;
    }
    if (object->getUserIndex() == CollisionWorld::RecordObjectKind) {
        const auto* record = static_cast<const ColliderRecord*>(object->getUserPointer());
        // The mover is excluded by address as well, because SameGroup does not match a record with
        // a null group to itself.
        return record != &mover && !record->IsTrigger() && !SameGroup(record->Group(), mover.Group()) &&
               world.Settings().LayerCollisions.Collide(record->Layer(), mover.Layer()) && !ignore(*record);
    }
    if (object->getUserIndex() == CollisionWorld::BodyObjectKind) {
        const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
        // The ignore test has to wait here: a body can carry several records, and the one that was
        // hit is known only in the result callback.
        return body->SolidCount() > 0 && !SameGroup(body->Group(), mover.Group()) &&
               world.Settings().LayerCollisions.Collide(body->Layer(), mover.Layer());
    }
    return false;
}

}  // namespace

bool CollisionWorld::SweepClosest(const ColliderRecord& record, glm::vec3 fromCenter, glm::vec3 toCenter,
                                  FunctionRef<bool(const ColliderRecord&)> ignore, Hit& hit) {
    const float length = glm::length(toCenter - fromCenter);
    // Only convex shapes can be swept, and the cast further down relies on this check. The negated
    // comparison also turns away a NaN length.
    if (!record.BulletShape()->isConvex() || !(length > 1.0e-7f)) {
        return false;
    }
    struct Callback : btCollisionWorld::ConvexResultCallback {
        const CollisionWorld* World;
        const ColliderRecord* Mover;
        FunctionRef<bool(const ColliderRecord&)>* Ignore;
        float Length;
        Hit Best;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return BlocksMover(*World, *Mover, static_cast<const btCollisionObject*>(proxy->m_clientObject),
                               *Ignore);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                 bool normalInWorldSpace) override {
            const int child =
                result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
            ColliderRecord* record = RecordOf(result.m_hitCollisionObject, child);
            // Ignore is asked again for the very record that was hit, which is the first time for
            // one carried by a body.
            if (record == nullptr || (*Ignore)(*record) || result.m_hitFraction >= m_closestHitFraction) {
                return m_closestHitFraction;
            }
            m_closestHitFraction = result.m_hitFraction;
            Best.Record = record;
            Best.Point = BulletMath::ToGlm(result.m_hitPointLocal);
            Best.Normal =
                WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace);
            Best.Distance = result.m_hitFraction * Length;
            return m_closestHitFraction;
        }
    } callback;
    callback.World = this;
    callback.Mover = &record;
    callback.Ignore = &ignore;
    callback.Length = length;

    // The rotation is the same at both ends, so the shape slides without turning. The two points
    // are places of the shape's centre, not of the carrying object.
    const btQuaternion rotation = BulletMath::ToBullet(record.Pose().Rotation);
    const btTransform from(rotation, BulletMath::ToBullet(fromCenter));
    const btTransform to(rotation, BulletMath::ToBullet(toCenter));
    _world->convexSweepTest(static_cast<const btConvexShape*>(record.BulletShape()), from, to, callback,
                            0.0f);
    if (callback.Best.Record == nullptr) {
        return false;
    }
    hit = callback.Best;
    return true;
}

// Reports how the record's shape, placed at the given centre, sinks into solids around it: a unit
// direction that pushes it out and a positive depth, once per contact point. The record itself is
// not moved.
void CollisionWorld::Penetrations(const ColliderRecord& record, glm::vec3 center,
                                  FunctionRef<bool(const ColliderRecord&)> ignore,
                                  FunctionRef<void(glm::vec3, float)> sink) {
    struct Callback : btCollisionWorld::ContactResultCallback {
        const CollisionWorld* World;
        const ColliderRecord* Mover;
        const btCollisionObject* Probe;
        FunctionRef<bool(const ColliderRecord&)>* Ignore;
        FunctionRef<void(glm::vec3, float)>* Sink;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return BlocksMover(*World, *Mover, static_cast<const btCollisionObject*>(proxy->m_clientObject),
                               *Ignore);
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                                 const btCollisionObjectWrapper* wrap1, int, int) override {
            // Touching at exactly zero is left out here, unlike in OverlapSphere, because there is
            // no depth to resolve.
            if (point.getDistance() >= 0.0f) {
                return 0;
            }
            // Decides the sign of the normal. With a floor as the second object and a distance of
            // -0.1, the sink gets the upward normal and 0.1; with the probe second, the normal is
            // turned round to give the same.
            const bool probeFirst = wrap0->getCollisionObject() == Probe;
            const btCollisionObjectWrapper* other = probeFirst ? wrap1 : wrap0;
            const ColliderRecord* record = RecordOfShape(other->getCollisionShape());
            if (record == nullptr || (*Ignore)(*record)) {
                return 0;
            }
            // The normal on B points from B towards A.
            const glm::vec3 normal = BulletMath::ToGlm(point.m_normalWorldOnB);
            (*Sink)(probeFirst ? normal : -normal, -point.getDistance());
            return 0;
        }
    } callback;
    callback.World = this;
    callback.Mover = &record;
    callback.Probe = _queryObject.get();
    callback.Ignore = &ignore;
    callback.Sink = &sink;

    // Borrows the record's own shape. The cast is needed only because Bullet's setter takes a
    // non-const pointer.
    _queryObject->setCollisionShape(const_cast<btCollisionShape*>(record.BulletShape()));
    _queryObject->setWorldTransform(
        btTransform(BulletMath::ToBullet(record.Pose().Rotation), BulletMath::ToBullet(center)));
    _world->contactTest(_queryObject.get(), callback);
    // The record owns the borrowed shape and may free it later, so the probe must not go on
    // pointing at it.
    _queryObject->setCollisionShape(_querySphere.get());
}

template <class Record>
void CollisionWorld::ListAppend(std::vector<Record*>& list, Record& record) {
    // The index is kept in the record so that removal needs no search. It must always match the
    // record's place in its list.
    record._worldIndex = list.size();
    list.push_back(&record);
}

template <class Record>
void CollisionWorld::ListSwapRemove(std::vector<Record*>& list, Record& record) {
    // The last record fills the gap, so the order is not kept: removing the first of three leaves
    // the third and then the second. If the record is itself the last, it is written onto its own
    // place and then popped. It must be in the list.
    Record* last = list.back();
    list[record._worldIndex] = last;
    last->_worldIndex = record._worldIndex;
    list.pop_back();
}

// The list holds plain pointers, so a record has to unregister before it is freed; its destructor
// does this while the world still lives.
void CollisionWorld::Register(ColliderRecord& record) {
    ListAppend(_records, record);
}

void CollisionWorld::Unregister(ColliderRecord& record) {
    ListSwapRemove(_records, record);
}

// Bodies have a list of their own, so their indices are independent of those of the records.
void CollisionWorld::Register(BodyRecord& body) {
    ListAppend(_bodies, body);
}

void CollisionWorld::Unregister(BodyRecord& body) {
    ListSwapRemove(_bodies, body);
}

}  // namespace Engine
