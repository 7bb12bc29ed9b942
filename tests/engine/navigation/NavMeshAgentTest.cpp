#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "tests/engine/navigation/NavTestLevel.h"
#include "tests/support/RuntimeFixture.h"

namespace Engine {
namespace {

class NavMeshAgentTest : public TestSupport::RuntimeFixture {
protected:
    // A 20 x 20 floor at height 0 with a 4 x 4 hole in the middle, so paths across it bend.
    void MakeLevel() {
        SceneObject& level = scene->CreateObject("Level");
        NavTest::AddFloor(level, 10.0f, 2.0f);
        ASSERT_NE(level.AddComponent<NavMeshSurface>().Data(), nullptr);
    }

    NavMeshAgent& MakeAgent(const glm::vec3& position) {
        SceneObject& object = scene->CreateObject("Robot");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<NavMeshAgent>();
    }

    static bool OnMesh(const glm::vec3& point) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(point, 0.05f, hit);
    }

    // Runs frames until the agent has come to rest at its destination; returns the frames run.
    int RunUntilArrived(NavMeshAgent& agent, int maxFrames, std::vector<glm::vec3>* trail = nullptr) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Frames(1);
            if (trail != nullptr) {
                trail->push_back(agent.GetTransform().Position());
            }
            if (agent.RemainingDistance() <= agent.StoppingDistance() &&
                agent.Velocity() == glm::vec3(0.0f)) {
                return frame;
            }
        }
        return -1;
    }
};

TEST_F(NavMeshAgentTest, ReachesDestinationWithinStoppingDistance) {
    MakeLevel();
    const glm::vec3 start(-6.0f, 0.0f, 0.0f);
    const glm::vec3 destination(6.0f, 0.0f, 0.0f);
    for (const float stopping : {0.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(testing::Message() << "stopping distance " << stopping);
        NavMeshAgent& agent = MakeAgent(start);
        agent.SetStoppingDistance(stopping);
        ASSERT_TRUE(agent.IsOnNavMesh());
        ASSERT_TRUE(agent.SetDestination(destination));
        // The path is planned at once; around the hole it is longer than the straight line.
        const float planned = agent.RemainingDistance();
        EXPECT_GT(planned, glm::distance(start, destination) + 0.5f);

        std::vector<glm::vec3> trail;
        const int frames = RunUntilArrived(agent, 600, &trail);
        ASSERT_GT(frames, 0) << "did not arrive; remaining " << agent.RemainingDistance();
        // At no more than its speed: the planned length takes at least planned / speed seconds.
        EXPECT_GE(static_cast<float>(frames) * kFrame, (planned - stopping) / agent.Speed());
        for (const glm::vec3& p : trail) {
            ASSERT_TRUE(OnMesh(p)) << "left the mesh at (" << p.x << ", " << p.y << ", " << p.z << ")";
        }
        const glm::vec3 end = agent.GetTransform().Position();
        EXPECT_LE(agent.RemainingDistance(), stopping);
        EXPECT_GT(agent.RemainingDistance(), stopping - 0.05f) << "it should brake, not overshoot";
        EXPECT_NEAR(glm::distance(end, destination), stopping, 0.05f);

        // At rest it stays put.
        Frames(30);
        EXPECT_EQ(agent.GetTransform().Position(), end);
        Destroy(agent.GetSceneObject());
        Frames(1);
    }
}

TEST_F(NavMeshAgentTest, ZeroVelocityStopsAtOnce) {
    MakeLevel();
    NavMeshAgent& agent = MakeAgent({-6.0f, 0.0f, -6.0f});
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, -6.0f}));
    Frames(60);
    ASSERT_NEAR(glm::length(agent.Velocity()), agent.Speed(), 1e-3f) << "should be at full speed";

    // Zero velocity: nothing is carried into the next frame, which starts again from rest.
    agent.SetVelocity(glm::vec3(0.0f));
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    glm::vec3 before = agent.GetTransform().Position();
    Frames(1);
    const float coasting = agent.Speed() * kFrame;
    const float fromRest = agent.Acceleration() * kFrame * kFrame;
    EXPECT_LE(glm::distance(agent.GetTransform().Position(), before), fromRest + 1e-5f);
    EXPECT_LT(fromRest, coasting / 4.0f);

    // Speed 0 with zero velocity (how a robot halts): it does not move at all.
    agent.SetSpeed(0.0f);
    agent.SetVelocity(glm::vec3(0.0f));
    before = agent.GetTransform().Position();
    Frames(30);
    EXPECT_EQ(agent.GetTransform().Position(), before);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    EXPECT_GT(agent.RemainingDistance(), 1.0f) << "the path stays; only the motion stops";

    // Given its speed back it walks on.
    agent.SetSpeed(3.5f);
    EXPECT_GT(RunUntilArrived(agent, 600), 0);
}

TEST_F(NavMeshAgentTest, TurnsTowardItsMotionAtItsAngularSpeed) {
    MakeLevel();
    NavMeshAgent& agent = MakeAgent({-6.0f, 0.0f, -6.0f});
    agent.SetAngularSpeed(90.0f);
    agent.SetAcceleration(100.0f);
    // Faces +z; walks toward +x.
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, -6.0f}));
    Frames(30);
    const glm::vec3 halfway = agent.GetTransform().Forward();
    // Half a second at 90 degrees per second: 45 degrees of the 90 to turn.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(halfway, glm::vec3(0.0f, 0.0f, 1.0f)))), 45.0f, 1.0f);
    Frames(60);
    const glm::vec3 facing = agent.GetTransform().Forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-3f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-3f);
}

TEST_F(NavMeshAgentTest, PlacementAndDestinationsOffTheMesh) {
    // An agent made before any mesh exists stands on the first one that appears.
    NavMeshAgent& early = MakeAgent({3.0f, 0.5f, 4.0f});
    EXPECT_FALSE(early.IsOnNavMesh());
    EXPECT_FALSE(early.SetDestination({5.0f, 0.0f, 5.0f}));
    MakeLevel();
    Frames(1);
    ASSERT_TRUE(early.IsOnNavMesh());
    EXPECT_NEAR(early.GetTransform().Position().y, 0.0f, 0.01f) << "stood on the mesh surface";
    EXPECT_TRUE(log->Lines().empty());

    // A destination far from any mesh is refused and the current path kept.
    ASSERT_TRUE(early.SetDestination({5.0f, 0.0f, 5.0f}));
    const float remaining = early.RemainingDistance();
    EXPECT_FALSE(early.SetDestination({5.0f, 0.0f, 40.0f}));
    EXPECT_EQ(early.Destination(), glm::vec3(5.0f, 0.0f, 5.0f));
    EXPECT_EQ(early.RemainingDistance(), remaining);

    // A destination in the hole, within reach of its edge, ends at the edge.
    ASSERT_TRUE(early.SetDestination({0.0f, 0.0f, 1.8f}));
    ASSERT_GT(RunUntilArrived(early, 600), 0);
    EXPECT_GT(early.GetTransform().Position().z, 2.0f);

    // An agent far from the mesh says so once.
    NavMeshAgent& lost = MakeAgent({0.0f, 0.0f, 50.0f});
    Frames(3);
    EXPECT_FALSE(lost.IsOnNavMesh());
    ASSERT_EQ(log->Count(LogLevel::Error), 1u);
    EXPECT_NE(log->Lines().back().Text.find("NavMeshAgent on 'Robot'"), std::string::npos);
}

TEST_F(NavMeshAgentTest, MovedFromOutsideItReplansFromItsNewPlace) {
    MakeLevel();
    NavMeshAgent& agent = MakeAgent({-6.0f, 0.0f, -6.0f});
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, -6.0f}));
    Frames(10);
    agent.GetTransform().SetPosition({6.0f, 0.0f, 6.0f});
    Frames(1);
    EXPECT_NEAR(agent.RemainingDistance(), 12.0f, 0.5f);
    ASSERT_GT(RunUntilArrived(agent, 600), 0);
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), glm::vec3(6.0f, 0.0f, -6.0f)), 0.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, DisabledAgentStandsStill) {
    MakeLevel();
    NavMeshAgent& agent = MakeAgent({-6.0f, 0.0f, -6.0f});
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, -6.0f}));
    Frames(10);
    agent.SetEnabled(false);
    const glm::vec3 before = agent.GetTransform().Position();
    Frames(10);
    EXPECT_EQ(agent.GetTransform().Position(), before);
    EXPECT_EQ(agent.RemainingDistance(), 0.0f) << "disabling drops the path";
}

TEST_F(NavMeshAgentTest, LeavesTheMeshOfADisabledSurface) {
    SceneObject& level = scene->CreateObject("Level");
    NavTest::AddFloor(level, 10.0f, 2.0f);
    NavMeshSurface& surface = level.AddComponent<NavMeshSurface>();
    NavMeshAgent& agent = MakeAgent({-6.0f, 0.0f, -6.0f});
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, -6.0f}));
    Frames(10);

    surface.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    const glm::vec3 before = agent.GetTransform().Position();
    Frames(10);
    EXPECT_EQ(agent.GetTransform().Position(), before);
    EXPECT_FALSE(agent.SetDestination({6.0f, 0.0f, -6.0f}));

    surface.SetEnabled(true);
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, -6.0f}));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_GT(RunUntilArrived(agent, 600), 0);
}

TEST_F(NavMeshAgentTest, RejectsNegativeSettings) {
    MakeLevel();
    NavMeshAgent& agent = MakeAgent({0.0f, 0.0f, 5.0f});
    EXPECT_THROW(agent.SetSpeed(-1.0f), std::invalid_argument);
    EXPECT_THROW(agent.SetAngularSpeed(-1.0f), std::invalid_argument);
    EXPECT_THROW(agent.SetAcceleration(-1.0f), std::invalid_argument);
    EXPECT_THROW(agent.SetStoppingDistance(-0.1f), std::invalid_argument);
    EXPECT_EQ(agent.Speed(), 3.5f);
}

}  // namespace
}  // namespace Engine
