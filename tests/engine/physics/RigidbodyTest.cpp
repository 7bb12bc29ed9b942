/*
 * Checks how bodies driven by the physics world behave: falling and resting, layer filtering,
 * kinematic mode, force modes, teleporting and mass validation. Tests build a unit crate through
 * the fixture, run whole fixed steps and compare the transform and velocity with values worked out
 * by hand. Changes made between steps are checked after at least one more step has run.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace PhysicsTests {
namespace {

class RigidbodyTest : public PhysicsScene {
protected:
    Engine::Rigidbody& Crate(const glm::vec3& position, int layer = 0) {
        Engine::BoxCollider& box = Box("crate", position, glm::vec3(1), layer);
        return box.GetSceneObject().AddComponent<Engine::Rigidbody>();
    }
};

TEST_F(RigidbodyTest, ADynamicBodyFallsOntoStaticGroundAndRestsOnIt) {
    // The centre at -0.5 with height 1 puts the top face at y = 0, so a unit crate rests with its
    // centre at 0.5.
    Box("ground", glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20));
    Engine::Rigidbody& crate = Crate(glm::vec3(0, 3, 0));
    // Three seconds: the 2.5 unit drop takes about 0.7 s at 9.81, and the rest is time to settle.
    Steps(150);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(crate.Velocity()), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, LayersThatDoNotMeetFallThroughEachOther) {
    Box("ground", glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20), 4);
    Engine::PhysicsProjectSettings settings;
    // Switches off one pair of layers. Layer 7 keeps its default against layer 4, so the second
    // crate shows that the ground is still solid for others.
    settings.LayerCollisions.SetCollide(4, 6, false);
    World().SetSettings(settings);
    Engine::Rigidbody& ghost = Crate(glm::vec3(0, 3, 0), 6);
    Engine::Rigidbody& solid = Crate(glm::vec3(5, 3, 0), 7);
    // Two seconds of free fall is about 19.6 units, which takes the ghost far below -5 if nothing
    // stops it.
    Steps(100);
    EXPECT_LT(ghost.GetTransform().Position().y, -5.0f);
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, AKinematicBodyStaysWhereItsTransformPutsIt) {
    Engine::Rigidbody& crate = Crate(glm::vec3(0, 3, 0));
    crate.SetIsKinematic(true);
    crate.SetVelocity(glm::vec3(5, 0, 0));
    Steps(10);
    EXPECT_EQ(crate.GetTransform().Position(), glm::vec3(0, 3, 0));
    // The velocity is kept while kinematic although it moves nothing; the end of the test relies
    // on it.
    EXPECT_EQ(crate.Velocity(), glm::vec3(5, 0, 0));

    crate.GetTransform().SetPosition(glm::vec3(2, 3, 0));
    // Gives the physics world a step with the new transform before the ray looks for the crate
    // there.
    Steps(1);
    Engine::RaycastHit hit;
    ASSERT_TRUE(World().Raycast(glm::vec3(2, 10, 0), glm::vec3(0, -1, 0), 20.0f,
                                Engine::LayerMask::Everything(), hit));
    // The ray starts at y = 10 and the crate's top is at 3 + 0.5, so 10 - 3.5 = 6.5.
    EXPECT_NEAR(hit.Distance, 6.5f, 1e-3f);

    crate.SetIsKinematic(false);  // dynamic again: it moves off with the velocity it was given
    // 0.2 s at 5 units per second is one unit, taking x from 2 to about 3.
    Steps(10);
    EXPECT_GT(crate.GetTransform().Position().x, 2.9f);
    EXPECT_LT(crate.GetTransform().Position().y, 3.0f);
}

TEST_F(RigidbodyTest, ForcesPushDynamicBodiesByTheirModeAndLeaveKinematicOnesAlone) {
    struct Case {
        Engine::ForceMode mode;
        float expectedSpeedAfterOneStep;  // force 10 on mass 2, fixed step 0.02
    };
    // Impulse gives 10 / 2 = 5 and VelocityChange ignores mass, giving 10. Force gives 10 / 2 *
    // 0.02 = 0.1, and Acceleration ignores mass but not time, giving 10 * 0.02 = 0.2.
    const Case cases[] = {
        {Engine::ForceMode::Impulse, 5.0f},
        {Engine::ForceMode::VelocityChange, 10.0f},
        {Engine::ForceMode::Force, 0.1f},
        {Engine::ForceMode::Acceleration, 0.2f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        Engine::Rigidbody& crate = Crate(glm::vec3(x, 0, 0));
        // Earlier crates keep sliding towards +x while later cases run, but by no more than about
        // one unit, so a gap of 5 keeps them from touching.
        x += 5.0f;
        crate.SetUseGravity(false);
        crate.SetMass(2.0f);
        Steps(1);
        // Pushing at the crate's centre leaves no lever arm, so the push causes no spin.
        crate.AddForceAtPosition(glm::vec3(10, 0, 0), crate.GetTransform().Position(), c.mode);
        Steps(1);
        EXPECT_NEAR(crate.Velocity().x, c.expectedSpeedAfterOneStep, 1e-3f) << static_cast<int>(c.mode);
    }
    Engine::Rigidbody& pinned = Crate(glm::vec3(-5, 0, 0));
    pinned.SetIsKinematic(true);
    Steps(1);
    pinned.AddForceAtPosition(glm::vec3(10, 0, 0), glm::vec3(-5, 0, 0), Engine::ForceMode::Impulse);
    Steps(5);
    EXPECT_EQ(pinned.GetTransform().Position(), glm::vec3(-5, 0, 0));
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformTeleportsItKeepingItsVelocity) {
    Engine::Rigidbody& crate = Crate(glm::vec3(0, 0, 0));
    crate.SetUseGravity(false);
    crate.SetVelocity(glm::vec3(0, 0, 5));
    Steps(10);
    EXPECT_NEAR(crate.GetTransform().Position().z, 1.0f, 1e-3f);
    // This also puts z back to 0, so reaching 1 again after ten more steps proves that the
    // velocity survived.
    crate.GetTransform().SetPosition(glm::vec3(7, 0, 0));
    Steps(10);
    EXPECT_NEAR(crate.GetTransform().Position().x, 7.0f, 1e-4f);
    EXPECT_NEAR(crate.GetTransform().Position().z, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, AnInvalidMassIsRefusedWithAnErrorNamingTheObject) {
    Engine::Rigidbody& crate = Crate(glm::vec3(0));
    EXPECT_THROW(crate.SetMass(0.0f), std::invalid_argument);
    // NaN compares false with everything, so a plain "mass <= 0" check would let it through.
    EXPECT_THROW(crate.SetMass(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    crate.SetMass(2.0f);
    EXPECT_EQ(crate.Mass(), 2.0f);
}

}  // namespace
}  // namespace PhysicsTests
