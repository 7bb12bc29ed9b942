/*
 * Replays a game's frame on bare Bullet and Detour from a list of changes. Frame first applies the
 * list, then runs as many fixed physics steps as the elapsed time allows, then the detector
 * queries, the character sweeps and last the agents. Bodies, agents and detectors live in vectors
 * that the change list addresses by key or index, so a change may only name something added before
 * it. The layer of a body travels in Bullet's user index, where the pair filter reads it. Trigger
 * entries come from comparing the touching pairs of one step with those of the step before.
 */
#include "bench/game/stress/PlainStressFloor.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "bench/support/PlainDetourSteering.h"

namespace StressBench {

namespace {

using Motion = MirrorFrame::Motion;
namespace Steering = BenchSupport::PlainDetourSteering;

// Capacity of a detector's result array; bodies found after the 25th are dropped.
constexpr int kMaxFound = 25;
constexpr float kFrame = 1.0f / 60.0f;

btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// glm's constructor takes w first while btQuaternion takes it last, so the components are passed
// by name.
btTransform Pose(const glm::vec3& center, const glm::quat& rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(center));
}
// Layer 0 gives 1 and layer 5 gives 32. The layer must be 0 to 31; the shift is done unsigned so
// that layer 31 reaches the top bit.
int GroupOf(int layer) {
    return static_cast<int>(1u << static_cast<unsigned>(layer));
}

std::unique_ptr<btCollisionShape> MakeShape(const Engine::ScaledGeometry& shape) {
    switch (shape.Shape) {
        case Engine::ColliderShape::Box:
            return std::make_unique<btBoxShape>(ToBullet(shape.HalfExtents));
        case Engine::ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(shape.Radius);
        case Engine::ColliderShape::Capsule:
            break;
    }
    // Bullet's capsule length is the distance between the centres of the two caps, without the
    // radii: a half segment of 0.5 and a radius of 0.3 give length 1.0 and a total height of 1.6.
    const float length = 2.0f * shape.HalfSegment;
    if (shape.Direction == 0) {
        return std::make_unique<btCapsuleShapeX>(shape.Radius, length);
    }
    if (shape.Direction == 2) {
        return std::make_unique<btCapsuleShapeZ>(shape.Radius, length);
    }
    return std::make_unique<btCapsuleShape>(shape.Radius, length);
}

}  // namespace

struct PlainStressFloor::Body {
    Engine::ScaledGeometry Geometry;
    // Declared before Object, which keeps a raw pointer to it, so that the object is destroyed
    // first.
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<btCollisionObject> Object;  // a btRigidBody for dynamic ones
    Motion Kind = Motion::Static;
    int Layer = 0;
    bool Trigger = false;
    bool InWorld = false;
    int Agent = -1;
    glm::vec3 AgentOffset{0.0f};
};

struct PlainStressFloor::Agent {
    dtPathCorridor Corridor;
    glm::vec3 Velocity{0.0f};
    Steering::Motion Motion;
    bool Placed = false;
    bool HasPath = false;
};

struct PlainStressFloor::Detector {
    MirrorFrame::Detector Settings;
};

// Pairs meet as the game's layer matrix says, and only where a trigger or a dynamic solid takes part.
class FloorPairFilter : public btOverlapFilterCallback {
public:
    // Keeps a reference, so the matrix must outlive the filter; the floor passes its own copy,
    // which it declares earlier.
    explicit FloorPairFilter(const Engine::LayerCollisionMatrix& layers) : _layers(layers) {}

    // Once installed, this replaces Bullet's own group and mask test for broadphase pairs. The
    // groups and masks given when a body is added then matter only to sweeps and contact tests.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        if (a->getUserIndex() < 0 || b->getUserIndex() < 0 ||
            !_layers.Collide(a->getUserIndex(), b->getUserIndex())) {
            return false;
        }
        // True for a trigger of any kind and for a dynamic body. A kinematic character against a
        // static wall gives false twice and makes no pair; the same character against a static
        // trigger does make one.
        const auto moves = [](const btCollisionObject* o) {
            return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0 ||
                   !o->isStaticOrKinematicObject();
        };
        return moves(a) || moves(b);
    }

private:
    const Engine::LayerCollisionMatrix& _layers;
};

// Bullet's world and the Detour query keep raw pointers to what they are given. The mesh must
// therefore outlive the floor, and the parts of the world must be created before it and destroyed
// after it, which the member order in the class ensures.
PlainStressFloor::PlainStressFloor(const dtNavMesh& mesh, const Engine::LayerCollisionMatrix& layers,
                                   float fixedDelta)
    : _fixedDelta(fixedDelta), _layers(layers) {
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _filter = std::make_unique<FloorPairFilter>(_layers);
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get());
    _world->setGravity(btVector3(0, -9.81f, 0));
    _querySphere = std::make_unique<btSphereShape>(1.0f);
    // Never added to the world: RunDetectors moves this one object from detector to detector and
    // tests it against the world.
    _queryObject = std::make_unique<btCollisionObject>();
    _queryObject->setCollisionShape(_querySphere.get());
    _queryObject->setUserIndex(-1);
    _query = std::make_unique<dtNavMeshQuery>();
    if (dtStatusFailed(_query->init(&mesh, 4096))) {
        throw std::runtime_error("the floor's Detour query did not initialise");
    }
    _queryFilter = std::make_unique<dtQueryFilter>();
    // Both lists get room up front, so collecting pairs allocates nothing until a step has more
    // than 4096 of them.
    _previousPairs.reserve(4096);
    _currentPairs.reserve(4096);
}

// The bodies are declared after the world and so are destroyed before it. They have to leave it
// here, or the world's destructor would reach freed objects.
PlainStressFloor::~PlainStressFloor() {
    for (auto& body : _bodies) {
        if (body != nullptr && body->InWorld) {
            _world->removeCollisionObject(body->Object.get());
        }
    }
}

// Detectors run before MoveAgents, so a detector or capsule carried by an agent is where the
// previous frame left it.
void PlainStressFloor::Frame(const MirrorFrame& changes) {
    Apply(changes);
    _time += kFrame;
    // With a fixed delta of 0.02, the first frame reaches 0.0167 and runs no step, the second
    // reaches 0.0333 and runs one, and six frames run five. The 1e-9 keeps a step from slipping a
    // frame when rounding leaves the sum just short. The fixed delta must be above zero, or the
    // loop would not end.
    while (_fixedTime + _fixedDelta <= _time + 1e-9) {
        _fixedTime += _fixedDelta;
        Step();
    }
    RunDetectors();
    KeepCharactersDown(kFrame);
    MoveAgents(kFrame);
    ++_frame;
}

// The order matters. Agents come before the destinations that index them, and bodies before the
// moves that look them up. Removals come before additions, so a key listed in both ends up in the
// world.
void PlainStressFloor::Apply(const MirrorFrame& changes) {
    for (const MirrorFrame::Agent& agent : changes.AgentsAdded) {
        AddAgent(agent);
    }
    for (std::uint32_t key : changes.Removed) {
        // The slot keeps its body after removal, so a later addition under the same key can reuse
        // it.
        Body& body = *_bodies[key];
        if (body.InWorld) {
            _world->removeCollisionObject(body.Object.get());
            body.InWorld = false;
            --_inWorld;
        }
    }
    for (const MirrorFrame::Body& entry : changes.Added) {
        AddBody(entry);
    }
    for (const MirrorFrame::Move& move : changes.Moved) {
        Body& body = *_bodies[move.Key];
        body.Object->setWorldTransform(Pose(move.Center, move.Rotation));
        if (auto* rigid = btRigidBody::upcast(body.Object.get());
            rigid != nullptr && body.Kind == Motion::Dynamic) {
            rigid->setLinearVelocity(ToBullet(move.Velocity));
            rigid->activate(true);
        } else if (body.InWorld) {
            // Refreshes the broadphase bounds at once. In a frame without a physics step the
            // detectors would otherwise search at the old place.
            _world->updateSingleAabb(body.Object.get());
        }
    }
    for (const MirrorFrame::Destination& destination : changes.Destinations) {
        SetDestination(*_agents[static_cast<std::size_t>(destination.Agent)], destination.Point);
    }
    for (const MirrorFrame::Detector& detector : changes.DetectorsAdded) {
        _detectors.push_back({detector});
    }
}

// Puts a body into the world under its key, reusing the Bullet object already in the slot when it
// can, as for a pooled bullet fired again. Everything that may differ between two uses is then
// written before the object joins the world.
void PlainStressFloor::AddBody(const MirrorFrame::Body& entry) {
    if (_bodies.size() <= entry.Key) {
        _bodies.resize(entry.Key + 1);
    }
    std::unique_ptr<Body>& slot = _bodies[entry.Key];
    // A key added again while still in the world is taken out first, so that it is neither entered
    // nor counted twice.
    if (slot != nullptr && slot->InWorld) {
        _world->removeCollisionObject(slot->Object.get());
        slot->InWorld = false;
        --_inWorld;
    }
    const bool dynamic = entry.Kind == Motion::Dynamic;
    // A new object is needed only for another shape or for a change between dynamic and not
    // dynamic, since only dynamic bodies are btRigidBody objects.
    if (slot == nullptr || !(slot->Geometry == entry.Shape) || (slot->Kind == Motion::Dynamic) != dynamic) {
        auto body = std::make_unique<Body>();
        body->Geometry = entry.Shape;
        body->Shape = MakeShape(entry.Shape);
        if (dynamic) {
            btVector3 inertia(0, 0, 0);
            body->Shape->calculateLocalInertia(entry.Mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(entry.Mass, nullptr, body->Shape.get(), inertia);
            body->Object = std::make_unique<btRigidBody>(info);
        } else {
            body->Object = std::make_unique<btCollisionObject>();
            body->Object->setCollisionShape(body->Shape.get());
        }
        slot = std::move(body);
    }
    Body& body = *slot;
    body.Kind = entry.Kind;
    body.Layer = entry.Layer;
    body.Trigger = entry.Trigger;
    body.Agent = entry.Agent;
    body.AgentOffset = entry.AgentOffset;
    btCollisionObject& object = *body.Object;
    // Set before the body is added, because the broadphase may ask the pair filter about it as
    // soon as it joins.
    object.setUserIndex(entry.Layer);
    // Clears the bits a reused object may still carry from its last use, such as having been a
    // trigger.
    int flags = object.getCollisionFlags() &
                ~(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_STATIC_OBJECT);
    if (entry.Trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (!dynamic) {
        flags |= entry.Kind == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT
                                              : btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    object.setCollisionFlags(flags);
    object.setWorldTransform(Pose(entry.Center, entry.Rotation));
    const int group = GroupOf(entry.Layer);
    const int mask = static_cast<int>(_layers.RowMask(entry.Layer));
    if (auto* rigid = btRigidBody::upcast(&object); rigid != nullptr && dynamic) {
        rigid->setActivationState(DISABLE_DEACTIVATION);
        if (!entry.Gravity) {
            // Must be set before addRigidBody, which otherwise gives the body the world's gravity.
            rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        }
        _world->addRigidBody(rigid, group, mask);
        if (!entry.Gravity) {
            rigid->setGravity(btVector3(0, 0, 0));
        }
        rigid->setLinearVelocity(ToBullet(entry.Velocity));
        // A reused body would otherwise keep the spin of its last flight.
        rigid->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        if (entry.Kind != Motion::Static) {
            // Bullet skips a pair when neither object is active, so kinematic bodies are kept from
            // falling asleep.
            object.setActivationState(DISABLE_DEACTIVATION);
        }
        _world->addCollisionObject(&object, group, mask);
    }
    body.InWorld = true;
    ++_inWorld;
    if (entry.Kind == Motion::OnAgent && std::find(_riders.begin(), _riders.end(), &body) == _riders.end()) {
        _riders.push_back(&body);
    }
    if (entry.Kind == Motion::Character &&
        std::find(_characters.begin(), _characters.end(), &body) == _characters.end()) {
        _characters.push_back(&body);
    }
}

// Growing to the index can leave empty slots between agents, which is why MoveAgents and
// AgentPosition check for null.
void PlainStressFloor::AddAgent(const MirrorFrame::Agent& entry) {
    if (_agents.size() <= static_cast<std::size_t>(entry.Index)) {
        _agents.resize(static_cast<std::size_t>(entry.Index) + 1);
    }
    auto agent = std::make_unique<Agent>();
    if (!agent->Corridor.init(Steering::kMaxPath)) {
        throw std::bad_alloc();
    }
    agent->Motion = Steering::Motion{entry.Speed, entry.Acceleration, entry.StoppingDistance};
    // An agent that could not be placed on the mesh stays in its slot but is neither planned for
    // nor steered.
    agent->Placed = Steering::Place(agent->Corridor, entry.Position, *_query, *_queryFilter);
    _agents[static_cast<std::size_t>(entry.Index)] = std::move(agent);
}

// A failed plan leaves HasPath as it was. The search counter is handed to Plan, the one place
// where it can change.
void PlainStressFloor::SetDestination(Agent& agent, const glm::vec3& target) {
    if (agent.Placed && Steering::Plan(agent.Corridor, target, *_query, *_queryFilter, _searches)) {
        agent.HasPath = true;
    }
}

void PlainStressFloor::MoveAgents(float dt) {
    for (auto& slot : _agents) {
        if (slot != nullptr && slot->Placed) {
            Steering::Steer(slot->Corridor, slot->Motion, dt, *_query, *_queryFilter, slot->Velocity,
                            slot->HasPath);
        }
    }
    // Runs after the steering so that riders take this frame's positions. Only the origin is
    // written, so the rotation stays, and the broadphase bounds follow at the next physics step.
    for (Body* rider : _riders) {
        if (rider->InWorld) {
            rider->Object->getWorldTransform().setOrigin(
                ToBullet(AgentPosition(rider->Agent) + rider->AgentOffset));
        }
    }
}

// An index with no agent gives the origin instead of failing.
glm::vec3 PlainStressFloor::AgentPosition(int index) const {
    const Agent* agent = index >= 0 && static_cast<std::size_t>(index) < _agents.size()
                             ? _agents[static_cast<std::size_t>(index)].get()
                             : nullptr;
    if (agent == nullptr) {
        return glm::vec3(0.0f);
    }
    const float* p = agent->Corridor.getPos();
    return {p[0], p[1], p[2]};
}

void PlainStressFloor::Step() {
    // With zero substeps Bullet advances exactly once by the given time and keeps no accumulator
    // of its own; Frame does that counting.
    _world->stepSimulation(_fixedDelta, 0, _fixedDelta);
    CollectEntries();
}

// Counts the trigger pairs that touch now and did not touch after the previous step, by walking
// two sorted lists side by side. It must run once after each step, while the manifolds are those
// of that step.
void PlainStressFloor::CollectEntries() {
    _currentPairs.clear();
    const int manifolds = _dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(m);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (!a->hasContactResponse() || !b->hasContactResponse()) {
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                // A manifold can exist while its points are still slightly apart, so only a
                // distance of zero or less counts as touching. One such point is enough.
                if (manifold->getContactPoint(p).getDistance() <= 0.0f) {
                    // Ordered by address, so a pair has the same key whichever body Bullet lists
                    // first.
                    _currentPairs.push_back(a < b ? PairKey{a, b} : PairKey{b, a});
                    break;
                }
            }
        }
    }
    const auto less = [](const PairKey& x, const PairKey& y) {
        return x.Low != y.Low ? x.Low < y.Low : x.High < y.High;
    };
    std::sort(_currentPairs.begin(), _currentPairs.end(), less);
    std::size_t previous = 0;
    // Because both lists are sorted, the index only moves forward. With AB and AD before and AB,
    // AC and AD now, AB matches, AC stops at AD and counts as an entry, and AD matches.
    for (const PairKey& pair : _currentPairs) {
        while (previous < _previousPairs.size() && less(_previousPairs[previous], pair)) {
            ++previous;
        }
        const bool known = previous < _previousPairs.size() && !less(pair, _previousPairs[previous]);
        _entries += known ? 0 : 1;
    }
    // Swapping keeps the memory of both lists; the old one is cleared at the next call.
    _previousPairs.swap(_currentPairs);
}

void PlainStressFloor::KeepCharactersDown(float dt) {
    struct NotSelf : btCollisionWorld::ClosestConvexResultCallback {
        NotSelf(const btCollisionObject* self, const btVector3& from, const btVector3& to)
            : ClosestConvexResultCallback(from, to), Self(self) {}
        const btCollisionObject* Self;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            // The sweep starts inside the character's own shape, so without this test it would hit
            // itself at once.
            return proxy->m_clientObject != Self && ClosestConvexResultCallback::needsCollision(proxy);
        }
    };
    for (Body* character : _characters) {
        if (!character->InWorld) {
            continue;
        }
        const btTransform from = character->Object->getWorldTransform();
        btTransform to = from;
        // One frame at 9.81 units per second: about 0.16 units down at 1/60 s.
        to.setOrigin(from.getOrigin() + btVector3(0, -9.81f * dt, 0));
        NotSelf sweep(character->Object.get(), from.getOrigin(), to.getOrigin());
        sweep.m_collisionFilterGroup = GroupOf(character->Layer);
        sweep.m_collisionFilterMask = static_cast<int>(_layers.RowMask(character->Layer));
        // The cast holds because MakeShape builds only boxes, spheres and capsules, all of them
        // convex in Bullet.
        _world->convexSweepTest(static_cast<btConvexShape*>(character->Shape.get()), from, to, sweep);
    }
}

// For each detector that is due, collects the bodies touching its sphere, drops those that are
// near or outside the view cone, and casts a sphere towards each one left.
void PlainStressFloor::RunDetectors() {
    struct Overlap : btCollisionWorld::ContactResultCallback {
        std::array<const btCollisionObject*, kMaxFound> Found{};
        int Count = 0;
        const btCollisionObject* Query = nullptr;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            const btCollisionObject* other =
                a->getCollisionObject() == Query ? b->getCollisionObject() : a->getCollisionObject();
            // Bullet may report several contact points for one body, so a body already found is
            // not stored again.
            if (point.getDistance() <= 0 && Count < kMaxFound &&
                std::find(Found.begin(), Found.begin() + Count, other) == Found.begin() + Count) {
                Found[static_cast<std::size_t>(Count++)] = other;
            }
            return 0;
        }
    };
    for (std::size_t i = 0; i < _detectors.size(); ++i) {
        const MirrorFrame::Detector& detector = _detectors[i].Settings;
        // The index spreads the work over the frames: with a period of 6, detector 0 runs on
        // frames 0 and 6, detector 1 on frame 5, detector 2 on frame 4. The period must not be
        // zero.
        if ((_frame + i) % static_cast<std::uint64_t>(detector.PeriodFrames) != 0) {
            continue;
        }
        ++_checks;
        const glm::vec3 position =
            detector.Agent >= 0 ? AgentPosition(detector.Agent) + detector.AgentOffset : detector.Position;
        _querySphere->setUnscaledRadius(detector.Radius);
        _queryObject->setWorldTransform(Pose(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
        Overlap overlap;
        overlap.Query = _queryObject.get();
        // All bits set, so any body with a nonzero mask accepts the query and Targets alone
        // selects the layers.
        overlap.m_collisionFilterGroup = -1;
        overlap.m_collisionFilterMask = static_cast<int>(detector.Targets);
        _world->contactTest(_queryObject.get(), overlap);
        for (int c = 0; c < overlap.Count; ++c) {
            const glm::vec3 centre =
                ToGlm(overlap.Found[static_cast<std::size_t>(c)]->getWorldTransform().getOrigin());
            const glm::vec3 offset = centre - position;
            const float distance = glm::length(offset);
            // A body this close needs neither the cone test nor the cast. The small limit also
            // keeps out a cast of no length when the centres coincide.
            if (distance < detector.NearRadius || distance < 1e-5f) {
                continue;
            }
            // The angle is measured on the ground plane, ignoring height. The tiny addition keeps
            // normalize from dividing by zero for a body straight above or below.
            const glm::vec3 flat =
                glm::normalize(glm::vec3(offset.x, 0.0f, offset.z) + glm::vec3(1e-6f, 0, 0));
            // Rounding can push the dot product just past 1, where acos gives NaN, hence the
            // clamp. Facing +z with a view angle of 90, an offset of (1, 0, 2) is at about 27
            // degrees and passes the limit of 45, while (2, 0, 1) is at about 63 and is skipped.
            const float angle =
                std::acos(std::clamp(glm::dot(flat, detector.Forward), -1.0f, 1.0f)) * 57.29578f;
            if (angle > detector.ViewAngle * 0.5f) {
                continue;
            }
            btSphereShape cast(detector.CastRadius);
            btCollisionWorld::ClosestConvexResultCallback sweep(ToBullet(position), ToBullet(centre));
            sweep.m_collisionFilterGroup = -1;
            sweep.m_collisionFilterMask = static_cast<int>(detector.Obstacles);
            _world->convexSweepTest(&cast, Pose(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)),
                                    Pose(centre, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), sweep);
        }
    }
}

}  // namespace StressBench
