/*
 * Holds the stress layout in a plain Bullet world and runs the same step, detector queries and
 * wrapping as EngineStress, without the engine. The constructor fills the world with static boxes
 * and bullets; agent starts in the layout are not used. Bullet keeps raw pointers to the shapes,
 * bodies and helper objects, while this class owns them, so their lifetimes and the order of
 * teardown matter.
 */
#include "bench/physics/RawBulletStress.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace PhysicsBench {

namespace {

// Gives each layer its own bit, so that groups can be combined into masks: layer 3 becomes 8.
int GroupOf(int layer) {
    return 1 << layer;
}
btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

}  // namespace

RawBulletStress::RawBulletStress(const StressLayout& layout) : _detectors(layout.Detectors) {
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get());
    _world->setGravity(btVector3(0, -9.81f, 0));

    for (const StressLayout::Box& box : layout.Statics) {
        // Bullet takes half extents, so a box of size 2 is passed as 1.
        auto shape = std::make_unique<btBoxShape>(ToBullet(box.Size * 0.5f));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(box.Center)));
        // Static boxes meet the moving things only, as a careful program would filter them.
        _world->addCollisionObject(object.get(), GroupOf(box.Layer),
                                   GroupOf(StressLayout::BulletLayer) | GroupOf(StressLayout::AgentLayer));
        // Moving the unique_ptr leaves the shape at the same address, so the object's raw pointer
        // to it stays valid.
        _shapes.push_back(std::move(shape));
        _statics.push_back(std::move(object));
    }
    // One sphere shape serves all bullets; it joins _shapes after the loop to stay alive as long
    // as they do.
    auto bulletShape = std::make_unique<btSphereShape>(StressLayout::BulletRadius);
    for (const StressLayout::Bullet& start : layout.Bullets) {
        btVector3 inertia(0, 0, 0);
        bulletShape->calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, bulletShape.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(start.Position)));
        // Contacts are still detected, but they do not push the body, like a trigger.
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Keeps slow bodies from falling asleep and dropping out of the simulation.
        body->setActivationState(DISABLE_DEACTIVATION);
        // With this flag the world does not put its own gravity of -9.81 on the body when it is
        // added.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        _world->addRigidBody(body.get(), GroupOf(StressLayout::BulletLayer), -1);
        body->setGravity(btVector3(0, 0, 0));
        body->setLinearVelocity(ToBullet(start.Velocity));
        _bullets.push_back(std::move(body));
    }
    _shapes.push_back(std::move(bulletShape));
    _querySphere = std::make_unique<btSphereShape>(StressLayout::DetectorRadius);
    _queryObject = std::make_unique<btCollisionObject>();
    _queryObject->setCollisionShape(_querySphere.get());
}

// The bodies are declared after the world and so are destroyed before it. Removing them first
// leaves the world no pointers to dead objects.
RawBulletStress::~RawBulletStress() {
    for (auto& body : _bullets) {
        _world->removeRigidBody(body.get());
    }
    for (auto& object : _statics) {
        _world->removeCollisionObject(object.get());
    }
}

void RawBulletStress::Step() {
    // With zero substeps Bullet advances exactly once by the given time, with no accumulator or
    // interpolation, so each call is one fixed step.
    _world->stepSimulation(StressLayout::Step, 0, StressLayout::Step);
}

int RawBulletStress::RunDetectors() {
    // Collects up to 25 different touching objects, the same limit as in EngineStress.
    struct Overlap : btCollisionWorld::ContactResultCallback {
        std::array<const btCollisionObject*, 25> Found{};
        int Count = 0;
        const btCollisionObject* Query = nullptr;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            // The query object may come as either side of the pair, so the other side is picked by
            // comparison.
            const btCollisionObject* other =
                a->getCollisionObject() == Query ? b->getCollisionObject() : a->getCollisionObject();
            // Called per contact point, so one object can come up repeatedly, and points with a
            // positive distance are near but not touching. With Count at 2, only the first two
            // slots are searched, and a new object goes into slot 2.
            if (point.getDistance() <= 0 && Count < static_cast<int>(Found.size()) &&
                std::find(Found.begin(), Found.begin() + Count, other) == Found.begin() + Count) {
                Found[static_cast<std::size_t>(Count++)] = other;
            }
            return 0;
        }
    };
    int blocked = 0;
    for (const glm::vec3& detector : _detectors) {
        Overlap overlap;
        overlap.Query = _queryObject.get();
        // All group bits are set because Bullet checks both sides' masks; the mask below then
        // picks the layers wanted.
        overlap.m_collisionFilterGroup = -1;
        overlap.m_collisionFilterMask =
            GroupOf(StressLayout::BulletLayer) | GroupOf(StressLayout::AgentLayer);
        _queryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(detector)));
        _world->contactTest(_queryObject.get(), overlap);
        if (overlap.Count == 0) {
            continue;
        }
        const btVector3 from = ToBullet(detector);
        const btVector3 to = overlap.Found[0]->getWorldTransform().getOrigin();
        if ((to - from).length() < 1e-5f) {
            continue;
        }
        // Keeps only the closest hit, which is enough to tell whether the way is blocked. Its
        // group must match the statics' mask, which accepts only bullets and agents.
        btCollisionWorld::ClosestConvexResultCallback cast(from, to);
        cast.m_collisionFilterGroup = -1;
        cast.m_collisionFilterMask = GroupOf(StressLayout::ObstacleLayer);
        btSphereShape sphere(StressLayout::CastRadius);
        _world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                btTransform(btQuaternion::getIdentity(), to), cast);
        blocked += cast.hasHit() ? 1 : 0;
    }
    return blocked;
}

void RawBulletStress::WrapBullets() {
    for (auto& body : _bullets) {
        const btVector3& origin = body->getWorldTransform().getOrigin();
        glm::vec3 position(origin.x(), origin.y(), origin.z());
        if (StressLayout::Wrap(position)) {
            // Only the transform is replaced, so the bullet keeps its velocity.
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(position)));
        }
    }
}

}  // namespace PhysicsBench
