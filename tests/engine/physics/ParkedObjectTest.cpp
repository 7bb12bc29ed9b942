// Objects that leave the world and come back (a pool's members): they stay in Bullet, parked, taking no
// part in pairs, entries or queries, and come back on the same broadphase proxy.

#include <gtest/gtest.h>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <set>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace PhysicsTests {
namespace {

class ParkedObjectTest : public PhysicsScene {
protected:
    btDiscreteDynamicsWorld& Bullet() { return World().Collisions().Bullet(); }

    // The broadphase handles of the objects now in Bullet, compared as pointers. As a set it stays
    // equal when Bullet's array changes order, but not when a handle goes missing or another one
    // joins.
    std::set<const btBroadphaseProxy*> Proxies() {
        std::set<const btBroadphaseProxy*> proxies;
        const btCollisionObjectArray& objects = Bullet().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            proxies.insert(objects[i]->getBroadphaseHandle());
        }
        return proxies;
    }

    int Pairs() { return Bullet().getBroadphase()->getOverlappingPairCache()->getNumOverlappingPairs(); }

    // Counts the colliders within 0.5 of `center`. The buffer holds four, more than the two
    // spheres a test places.
    int OverlapCount(const glm::vec3& center) {
        Engine::Collider* found[4] = {};
        return World().OverlapSphere(center, 0.5f, Engine::LayerMask::Everything(), found);
    }

    // The ray starts 10 above `at` and runs 20 straight down, so it covers heights from 10 above
    // the point to 10 below it.
    bool RayHits(const glm::vec3& at) {
        Engine::RaycastHit hit;
        return World().Raycast(at + glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), 20.0f,
                               Engine::LayerMask::Everything(), hit);
    }
};

// Crosses trigger or solid with having a Rigidbody or not. The solid body also gets a shifted
// centre.
enum class Kind { TriggerOnBody, SolidBodyOffCentre, StandaloneTrigger, StandaloneSolid };

// Supplies the suffix of each test's name, so a failure names the kind instead of an index.
std::string KindName(const testing::TestParamInfo<Kind>& info) {
    switch (info.param) {
        case Kind::TriggerOnBody:
            return "TriggerOnBody";
        case Kind::SolidBodyOffCentre:
            return "SolidBodyOffCentre";
        case Kind::StandaloneTrigger:
            return "StandaloneTrigger";
        case Kind::StandaloneSolid:
            return "StandaloneSolid";
    }
    return "Unknown";
}

class ParkedKindTest : public ParkedObjectTest, public testing::WithParamInterface<Kind> {};

// The member goes inactive overlapping a trigger, is moved while idle and comes back somewhere else: while
// idle nothing sees it, and back it is seen where it now stands, on the proxy it had.
TEST_P(ParkedKindTest, AnIdleMemberIsSeenByNothingAndComesBackOnItsProxy) {
    const Kind kind = GetParam();
    // The watcher is a trigger of radius 1 at the origin. The member, of radius 0.3 at x = 0.5,
    // lies wholly inside it (0.5 + 0.3 < 1), so the first step gives one entry.
    auto& watcher =
        Sphere("watcher", glm::vec3(0), 1.0f, 0, true).GetSceneObject().AddComponent<EntryRecorder>();
    const bool trigger = kind == Kind::TriggerOnBody || kind == Kind::StandaloneTrigger;
    Engine::SphereCollider& member = Sphere("member", glm::vec3(0.5f, 0, 0), 0.3f, 0, trigger);
    if (kind == Kind::SolidBodyOffCentre) {
        member.SetCenter(glm::vec3(0.05f, 0, 0));  // carried in a compound shape
    }
    // Without gravity the body holds its place through the steps, which the fixed query points
    // below rely on.
    if (kind == Kind::TriggerOnBody || kind == Kind::SolidBodyOffCentre) {
        member.GetSceneObject().AddComponent<Engine::Rigidbody>().SetUseGravity(false);
    }
    Engine::SceneObject& object = member.GetSceneObject();
    Steps(1);
    ASSERT_EQ(watcher.Entered.size(), 1u);
    const std::set<const btBroadphaseProxy*> proxies = Proxies();
    ASSERT_EQ(OverlapCount(glm::vec3(0.5f, 0, 0)), 2);

    // No step runs between the deactivation and the next two checks, so the pair has to go at
    // once, not in the following step.
    object.SetActive(false);
    EXPECT_EQ(Proxies(), proxies) << "the idle member stays in Bullet";
    EXPECT_EQ(Pairs(), 0) << "and keeps no pair";
    object.GetTransform().SetPosition(glm::vec3(20, 0, 0));
    Steps(3);
    EXPECT_EQ(Pairs(), 0);
    // Of the two colliders counted here before, the watcher remains; the place the member was
    // moved to while idle looks empty.
    EXPECT_EQ(OverlapCount(glm::vec3(0.5f, 0, 0)), 1);
    EXPECT_EQ(OverlapCount(glm::vec3(20, 0, 0)), 0);
    EXPECT_FALSE(RayHits(glm::vec3(20, 0, 0)));
    EXPECT_EQ(watcher.Entered.size(), 1u);

    // Again inside the watcher (distance 0.5), but neither the start nor the idle position: a
    // member brought back at x = 20 would show in the overlap count.
    object.GetTransform().SetPosition(glm::vec3(0, 0, 0.5f));
    object.SetActive(true);
    EXPECT_EQ(Proxies(), proxies) << "back on the same proxy";
    EXPECT_EQ(OverlapCount(glm::vec3(20, 0, 0)), 0);
    EXPECT_TRUE(RayHits(glm::vec3(0.05f, 0, 0.5f)));
    Steps(1);
    EXPECT_EQ(watcher.Entered.size(), 2u) << "coming back is a new entry";
    // The overlap merely continues in these steps, so they add no entry.
    Steps(2);
    EXPECT_EQ(watcher.Entered.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ParkedKindTest,
                         testing::Values(Kind::TriggerOnBody, Kind::SolidBodyOffCentre,
                                         Kind::StandaloneTrigger, Kind::StandaloneSolid),
                         KindName);

// An idle dynamic body is not simulated: Bullet leaves it where it was parked, and it comes back with the
// velocity it left with.
TEST_F(ParkedObjectTest, AnIdleBodyIsNotSimulatedAndKeepsItsVelocity) {
    Engine::SphereCollider& sphere = Sphere("ball", glm::vec3(0, 5, 0), 0.3f);
    auto& body = sphere.GetSceneObject().AddComponent<Engine::Rigidbody>();
    body.SetVelocity(glm::vec3(2, 0, 0));
    Steps(2);
    sphere.GetSceneObject().SetActive(false);
    // Searched while the object is inactive, so finding it also shows that the body is still in
    // Bullet. upcast gives null for an object that is not a rigid body; the first body found is
    // kept.
    const btRigidBody* parked = nullptr;
    const btCollisionObjectArray& objects = Bullet().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        parked = parked != nullptr ? parked : btRigidBody::upcast(objects[i]);
    }
    ASSERT_NE(parked, nullptr);
    // A copy, so the steps cannot change it. The comparison is exact: gravity or the velocity of 2
    // would move a simulated body.
    const btVector3 where = parked->getWorldTransform().getOrigin();
    Steps(20);
    EXPECT_EQ(parked->getWorldTransform().getOrigin(), where);

    const glm::vec3 before = sphere.GetTransform().Position();
    sphere.GetSceneObject().SetActive(true);
    Steps(10);
    const glm::vec3 after = sphere.GetTransform().Position();
    // Ten steps at speed 2 cover 20 * kStep in x; with the velocity lost the difference would be
    // near 0.
    EXPECT_NEAR(after.x - before.x, 2.0f * 10 * kStep, 1e-3f);
    EXPECT_LT(after.y, before.y) << "falling again";
}

}  // namespace
}  // namespace PhysicsTests
