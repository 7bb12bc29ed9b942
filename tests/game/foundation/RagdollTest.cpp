/*
 * Checks how a ragdoll lists the parts of a hierarchy, switches them between kinematic and
 * simulated, shares out a mass, passes on forces and restores a recorded pose. One fixture spawns
 * a robot from the content, whose probe counts the designer events. The other builds small
 * skeletons in code, where Setup has to run after the parts exist. Switching on frees the bodies
 * and enables their colliders; switching off does the reverse. Forces that act over time are read
 * only after a physics step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/data/Json.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/physics/Ragdoll.h"
#include "tests/game/foundation/FoundationContent.h"

namespace {

using FoundationTest::EventProbe;
using Kelvadon::Utils::Physic::ForceMode;
using Kelvadon::Utils::Physic::Ragdoll;

class RagdollTest : public FoundationTest::ContentFixture {
protected:
    // Every body and collider of the hierarchy, depth first.
    static std::vector<Engine::Rigidbody*> Bodies(Engine::SceneObject& root) {
        return root.GetComponentsInChildren<Engine::Rigidbody>(true);
    }
    static std::vector<Engine::Collider*> Colliders(Engine::SceneObject& root) {
        return root.GetComponentsInChildren<Engine::Collider>(true);
    }
};

TEST_F(RagdollTest, TheOverriddenMassIsSharedOverTheBodiesOnEverySwitch) {
    Engine::SceneObject& robot = Spawn("ragdoll");
    auto& ragdoll = *robot.GetComponent<Ragdoll>();
    auto& probe = *robot.GetComponent<EventProbe>();
    // Each body's share depends on this number: ten bodies at 5 each add up to 50.
    ASSERT_EQ(Bodies(robot).size(), 10u);

    // Created switched off (_enableOnAwake is false).
    EXPECT_EQ(probe.DisabledCalls, 1);
    EXPECT_EQ(probe.EnabledCalls, 0);
    for (Engine::Rigidbody* body : Bodies(robot)) {
        EXPECT_TRUE(body->IsKinematic()) << body->GetSceneObject().Name();
        EXPECT_FLOAT_EQ(body->Mass(), 5.0f) << body->GetSceneObject().Name();
    }
    for (Engine::Collider* collider : Colliders(robot)) {
        EXPECT_FALSE(collider->Enabled());
    }
    EXPECT_EQ(ragdoll.CenterBody(), robot.Find("Bone0")->GetComponent<Engine::Rigidbody>());

    ragdoll.ActivateRagdoll();
    EXPECT_EQ(probe.EnabledCalls, 1);
    // A switch must not divide the share again: the mass stays 5 and does not drop to 0.5.
    for (Engine::Rigidbody* body : Bodies(robot)) {
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_FLOAT_EQ(body->Mass(), 5.0f);
    }
    for (Engine::Collider* collider : Colliders(robot)) {
        EXPECT_TRUE(collider->Enabled());
        EXPECT_TRUE(collider->IsInWorld());
    }

    ragdoll.DisableRagdoll();
    // The first call came from the creation in the switched-off state, which raises the same event
    // as this one.
    EXPECT_EQ(probe.DisabledCalls, 2);
    for (Engine::Rigidbody* body : Bodies(robot)) {
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_FLOAT_EQ(body->Mass(), 5.0f);
    }
}

TEST_F(RagdollTest, ThePoseIsRecordedDepthFirstAndReloadPutsItBack) {
    Engine::SceneObject& robot = Spawn("ragdoll");
    auto& ragdoll = *robot.GetComponent<Ragdoll>();
    auto& probe = *robot.GetComponent<EventProbe>();
    robot.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});

    std::vector<std::string> order;
    for (const auto& info : ragdoll.BonesInfos()) {
        order.push_back(info.Bone->GetSceneObject().Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Robot(Clone)", "Bone0", "Bone1", "Bone2", "Bone3", "Bone4",
                                               "Bone5", "Bone6", "Bone7", "Bone8", "Bone9"}));

    // The test keeps its own copy of the pose before anything moves. Index i means the same bone
    // in order, positions, rotations and BonesInfos.
    std::vector<glm::vec3> positions;
    std::vector<glm::quat> rotations;
    for (const auto& info : ragdoll.BonesInfos()) {
        positions.push_back(info.Bone->LocalPosition());
        rotations.push_back(info.Bone->LocalRotation());
    }

    // The bodies fall under gravity; the root is moved by hand.
    ragdoll.ActivateRagdoll();
    Frames(30, 0.02f);
    Engine::Transform& bone5 = robot.Find("Bone5")->GetTransform();
    // The root is entry 0 and Bone0 entry 1, so Bone5 is entry 6. It must have dropped by more
    // than half a unit in the 30 x 0.02 = 0.6 s of simulation.
    EXPECT_LT(bone5.LocalPosition().y, positions[6].y - 0.5f);
    // The root is itself the first entry in the bone list, so Reload has to put back its position
    // and rotation too.
    robot.GetTransform().SetLocalPosition({4.0f, 0.0f, 0.0f});
    robot.GetTransform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});

    ragdoll.Reload();
    // Reload also switches the ragdoll off: the first call came from the creation and this is the
    // second.
    EXPECT_EQ(probe.DisabledCalls, 2);
    for (Engine::Rigidbody* body : Bodies(robot)) {
        EXPECT_TRUE(body->IsKinematic());
    }
    for (std::size_t i = 0; i < ragdoll.BonesInfos().size(); ++i) {
        const Engine::Transform& bone = *ragdoll.BonesInfos()[i].Bone;
        EXPECT_EQ(bone.LocalPosition(), positions[i]) << order[i];
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(bone.LocalRotation(), rotations[i])), 1.0f, 1e-6f) << order[i];
    }
    // Switched off, nothing moves any more.
    Frames(10, 0.02f);
    EXPECT_EQ(bone5.LocalPosition(), positions[6]);
}

class RagdollInCodeTest : public TestSupport::RuntimeFixture {
protected:
    // The position is in world space even when the parent is another bone. Gravity is turned off
    // so that velocities read later come from the forces a test applies.
    Engine::SceneObject& AddBone(Engine::SceneObject& parent, const char* name, float mass,
                                 glm::vec3 position) {
        Engine::SceneObject& bone = parent.CreateChild(name);
        bone.GetTransform().SetPosition(position);
        auto& body = bone.AddComponent<Engine::Rigidbody>();
        body.SetMass(mass);
        body.SetUseGravity(false);
        bone.AddComponent<Engine::BoxCollider>().SetSize(glm::vec3(0.5f));
        return bone;
    }
};

TEST_F(RagdollInCodeTest, SetupListsTheActivePartsAndWithoutTheOverrideTheMassesStay) {
    Engine::SceneObject& root = scene->CreateObject("Robot");
    auto& ragdoll = root.AddComponent<Ragdoll>();
    Engine::SceneObject& arm = AddBone(root, "Arm", 2.0f, {0, 0, 0});
    Engine::SceneObject& leg = AddBone(arm, "Leg", 3.0f, {3, 0, 0});
    Engine::SceneObject& spare = AddBone(root, "Spare", 4.0f, {6, 0, 0});
    // Made kinematic and inactive before Setup: if the part were listed by mistake,
    // ActivateRagdoll would free its body and the later check would show it.
    spare.GetComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    spare.SetActive(false);

    // The component was added before any bone existed, so the parts have to be listed now, before
    // the first switch.
    ragdoll.Setup();
    ragdoll.ActivateRagdoll();
    EXPECT_FALSE(arm.GetComponent<Engine::Rigidbody>()->IsKinematic());
    EXPECT_FALSE(leg.GetComponent<Engine::Rigidbody>()->IsKinematic());
    EXPECT_FLOAT_EQ(arm.GetComponent<Engine::Rigidbody>()->Mass(), 2.0f);
    EXPECT_FLOAT_EQ(leg.GetComponent<Engine::Rigidbody>()->Mass(), 3.0f);
    // The inactive part was not listed.
    spare.SetActive(true);
    EXPECT_TRUE(spare.GetComponent<Engine::Rigidbody>()->IsKinematic());

    ragdoll.DisableRagdoll();
    EXPECT_TRUE(arm.GetComponent<Engine::Rigidbody>()->IsKinematic());
    EXPECT_FALSE(arm.GetComponent<Engine::BoxCollider>()->Enabled());
    // Making the part active again does not add it to the list: a switch works on what Setup
    // found, so this collider stays enabled.
    EXPECT_TRUE(spare.GetComponent<Engine::BoxCollider>()->Enabled());
}

TEST_F(RagdollInCodeTest, AnOverriddenMassOfZeroIsReportedAndTheMassesStay) {
    Engine::SceneObject& root = scene->CreateObject("Robot");
    // The object stays inactive until the fields are read and the arm exists, so that the
    // component starts up with both in place.
    root.SetActive(false);
    auto& ragdoll = root.AddComponent<Ragdoll>();
    Engine::FromJson(ragdoll, R"({"_isOverrideMass": true, "_mass": 0})");
    Engine::SceneObject& arm = AddBone(root, "Arm", 2.0f, {0, 0, 0});
    root.SetActive(true);
    ragdoll.Setup();
    // Drops whatever the start-up and Setup wrote, so that the message found below must come from
    // ActivateRagdoll.
    log->Clear();
    ragdoll.ActivateRagdoll();
    EXPECT_TRUE(log->Contains(
        "Ragdoll on 'Robot': _mass 0 cannot be shared over 1 bodies; the bodies keep their masses"));
    // A share of 0 / 1 would leave the arm without mass. It keeps its 2 instead, and the switch
    // itself still takes place.
    EXPECT_FLOAT_EQ(arm.GetComponent<Engine::Rigidbody>()->Mass(), 2.0f);
    EXPECT_FALSE(arm.GetComponent<Engine::Rigidbody>()->IsKinematic());
}

TEST_F(RagdollInCodeTest, EnableOnAwakeSwitchesOnWhenCreated) {
    Engine::SceneObject& root = scene->CreateObject("Robot");
    root.SetActive(false);
    auto& ragdoll = root.AddComponent<Ragdoll>();
    Engine::FromJson(ragdoll, R"({"_enableOnAwake": true})");
    ragdoll.Setup();  // nothing listed: the object is inactive
    root.SetActive(true);
    // The single entry is the root: it counts as a bone even with no body below it.
    EXPECT_EQ(ragdoll.BonesInfos().size(), 1u);
}

TEST_F(RagdollInCodeTest, AddForceActsOnEverySimulatedBodyByItsMode) {
    struct Case {
        ForceMode Mode;
        glm::vec3 Force;
        int Steps;              // fixed steps before the velocity is read
        glm::vec3 ArmVelocity;  // mass 2
        glm::vec3 LegVelocity;  // mass 4
    };
    // An impulse is divided by the mass, 4 / 2 = 2 and 4 / 4 = 1, while a velocity change ignores
    // it. Both show at once, hence 0 steps. The other two build up over one step of 0.02 s: the
    // force gives 100 / 2 * 0.02 = 1 and 100 / 4 * 0.02 = 0.5, and the acceleration gives 1 for
    // both masses.
    const Case cases[] = {
        {ForceMode::Impulse, {4, 0, 0}, 0, {2, 0, 0}, {1, 0, 0}},
        {ForceMode::VelocityChange, {0, 3, 0}, 0, {0, 3, 0}, {0, 3, 0}},
        {ForceMode::Force, {0, 0, 100}, 1, {0, 0, 1}, {0, 0, 0.5f}},     // 100 / m * 0.02 s
        {ForceMode::Acceleration, {50, 0, 0}, 1, {1, 0, 0}, {1, 0, 0}},  // 50 * 0.02 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        Engine::SceneObject& root = scene->CreateObject("Robot");
        auto& ragdoll = root.AddComponent<Ragdoll>();
        Engine::SceneObject& arm = AddBone(root, "Arm", 2.0f, {0, 10, 0});
        Engine::SceneObject& leg = AddBone(root, "Leg", 4.0f, {5, 10, 0});
        ragdoll.Setup();
        ragdoll.ActivateRagdoll();
        Frames(1, 0.02f);  // the bodies join the world at their places

        // The point is the arm's own position, yet the leg five units away must gain speed as
        // well. The point matters for turning and not for the velocity compared here.
        ragdoll.AddForce(arm.GetTransform().Position(), c.Force, c.Mode);
        for (int i = 0; i < c.Steps; ++i) {
            runtime.Frame(0.02f);
        }
        const glm::vec3 arm_v = arm.GetComponent<Engine::Rigidbody>()->Velocity();
        const glm::vec3 leg_v = leg.GetComponent<Engine::Rigidbody>()->Velocity();
        EXPECT_NEAR(glm::distance(arm_v, c.ArmVelocity), 0.0f, 1e-3f)
            << arm_v.x << "," << arm_v.y << "," << arm_v.z;
        EXPECT_NEAR(glm::distance(leg_v, c.LegVelocity), 0.0f, 1e-3f)
            << leg_v.x << "," << leg_v.y << "," << leg_v.z;
        // The next case builds its bones at the same places, so this robot is removed first and a
        // frame is run for the removal to take effect.
        Engine::Destroy(root);
        Frames(1);
    }
}

TEST_F(RagdollInCodeTest, AddForceAwayFromTheCentreTurnsTheBodyAndSkipsKinematicBodies) {
    Engine::SceneObject& root = scene->CreateObject("Robot");
    auto& ragdoll = root.AddComponent<Ragdoll>();
    Engine::SceneObject& arm = AddBone(root, "Arm", 1.0f, {0, 10, 0});
    ragdoll.Setup();
    // The ragdoll is switched off explicitly, since AddBone leaves its bodies simulated.
    ragdoll.DisableRagdoll();

    // Switched off: kinematic bodies take no force.
    Frames(1, 0.02f);
    ragdoll.AddForce(arm.GetTransform().Position(), {5, 0, 0}, ForceMode::Impulse);
    Frames(5, 0.02f);
    EXPECT_EQ(arm.GetComponent<Engine::Rigidbody>()->Velocity(), glm::vec3(0.0f));

    ragdoll.ActivateRagdoll();
    Frames(1, 0.02f);
    const glm::quat before = arm.GetTransform().Rotation();
    // The push runs along x, 0.25 above the centre of a box 0.5 high, so it acts at the top face
    // and has a lever arm that turns the body about z.
    ragdoll.AddForce(arm.GetTransform().Position() + glm::vec3(0, 0.25f, 0), {1, 0, 0}, ForceMode::Impulse);
    Frames(5, 0.02f);
    // The absolute dot product of two unit quaternions is the cosine of half the angle between
    // them, so a value below 0.9999 means a turn of more than about 1.6 degrees.
    EXPECT_LT(std::abs(glm::dot(before, arm.GetTransform().Rotation())), 0.9999f)
        << "an off-centre push turns it";
    // An impulse of 1 on a mass of 1 gives a speed of 1 along x. The limit of 0.5 leaves room for
    // some loss over the five frames.
    EXPECT_GT(arm.GetComponent<Engine::Rigidbody>()->Velocity().x, 0.5f);
}

}  // namespace
