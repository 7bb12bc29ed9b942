/*
 * Checks which collider EnemyDetector picks and when it looks again. Candidates and obstacles are
 * placed around a detector at the origin, then either Check is called directly after SyncPhysics,
 * or frames are run so that the detector checks by its own period. A pick needs the candidate to
 * be in the radius, inside the view cone and not hidden by an obstacle, with the nearest one
 * winning; inside the close radius the cone and obstacles are not considered. The result is held
 * between checks, so the timing tests count frames against the period.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/data/Json.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/foundation/physics/RaycastUtils.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using Kelvadon::Game::EnemyDetector;
using Kelvadon::Utils::Physic::RaycastUtils;

class EnemyDetectorTest : public CombatTest::CombatFixture {
protected:
    // A detector at the origin looking along +z for the hostile layer, blocked by the obstacle layer.
    EnemyDetector& MakeDetector(const std::string& json = R"({"_settings": {"Radius": 10, "ViewAngle": 90,
                                                               "NotCheckObstacleRadius": 2}})") {
        Engine::SceneObject& object = scene->CreateObject("Detector");
        auto& detector = object.AddComponent<EnemyDetector>();
        // The layers go in first and the caller's JSON is laid over them. Fields that the second
        // text does not name keep their values, so a test can pass settings alone. The numbers
        // match kHostileLayer and kObstacleLayer.
        Engine::FromJson(detector, R"({"_layerMask": [9], "_obstacleLayer": [12]})");
        Engine::FromJson(detector, json);
        return detector;
    }

    Engine::SphereCollider& AddCandidate(glm::vec3 position) {
        Engine::SceneObject& object = scene->CreateObject("Candidate");
        object.SetLayer(CombatTest::kHostileLayer);
        object.GetTransform().SetPosition(position);
        auto& collider = object.AddComponent<Engine::SphereCollider>();
        collider.SetRadius(0.25f);
        return collider;
    }

    // On the hostile layer at `degrees` from the detector's forward, `distance` away.
    Engine::SphereCollider& AddCandidateAt(float degrees, float distance) {
        const float radians = glm::radians(degrees);
        // Forward is +z, so 0 degrees gives {0, 0, distance} and positive angles turn towards +x.
        return AddCandidate({distance * std::sin(radians), 0.0f, distance * std::cos(radians)});
    }
};

TEST_F(EnemyDetectorTest, TheNearestVisibleCandidateIsChosen) {
    struct Wall {
        glm::vec3 Position;
        glm::vec3 Size;
    };
    struct Case {
        const char* Name;
        const char* Settings;
        std::vector<glm::vec3> Candidates;
        std::vector<Wall> Walls;
        int Chosen;  // index into Candidates, -1 for none
    };
    const char* standard = R"({"_settings": {"Radius": 10, "ViewAngle": 90, "NotCheckObstacleRadius": 2}})";
    const char* narrow = R"({"_settings": {"Radius": 10, "ViewAngle": 0, "NotCheckObstacleRadius": 0}})";
    const char* all = R"({"_settings": {"Radius": 10, "ViewAngle": 360, "NotCheckObstacleRadius": 0}})";
    // Some cases rest on the geometry. With a view angle of 90 the cone reaches 45 degrees to each
    // side, and {6, 0, 1} lies at about 80. For {4, 0, 5} the line of sight passes the wall's
    // depth at x of about 2.2 to 2.6, clear of its half width of 0.5. The wall at z 6 starts at
    // 5.75, behind the candidate's centre at 5.
    const std::vector<Case> cases = {
        {"inside the radius and the cone", standard, {{0, 0, 5}}, {}, 0},
        {"outside the radius", standard, {{0, 0, 12}}, {}, -1},
        {"inside the close radius, behind the detector and a wall",
         standard,
         {{0, 0, -1.5f}},
         {{{0, 0, -0.8f}, {4, 4, 0.2f}}},
         0},
        {"inside the cone behind a wall", standard, {{0, 0, 6}}, {{{0, 0, 3}, {4, 4, 0.5f}}}, -1},
        {"outside the cone", standard, {{6, 0, 1}}, {}, -1},
        {"nearest of several", standard, {{0, 0, 8}, {1, 0, 4}, {-1, 0, 6}}, {}, 1},
        {"the nearest hidden, the next seen",
         standard,
         {{0, 0, 4}, {4, 0, 5}},
         {{{0, 0, 3}, {1, 4, 0.5f}}},
         1},
        {"an obstacle beyond the candidate's centre",
         standard,
         {{0, 0, 5}},
         {{{0, 0, 6.0f}, {4, 4, 0.5f}}},
         0},
        {"a view angle of 0 sees straight ahead only", narrow, {{0.5f, 0, 4}, {0, 0, 7}}, {}, 1},
        {"straight above passes the cone", narrow, {{0, 5, 0}}, {}, 0},
        {"a view angle of 360 never rejects", all, {{0, 0, -5}}, {}, 0},
    };
    EnemyDetector* detector = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        detector = &MakeDetector(c.Settings);
        std::vector<Engine::Collider*> candidates;
        for (glm::vec3 position : c.Candidates) {
            candidates.push_back(&AddCandidate(position));
        }
        for (const Wall& wall : c.Walls) {
            AddWall(wall.Position, wall.Size);
        }
        // Check is called before any fixed step has run, so the colliders must be moved to their
        // transforms by hand.
        SyncPhysics();
        detector->Check();
        EXPECT_EQ(detector->NearestVisibleCollider(), c.Chosen < 0 ? nullptr : candidates[c.Chosen]);
        EXPECT_EQ(detector->IsSeeingEnemy(), c.Chosen >= 0);
        for (Engine::SceneObject* object : scene->RootObjects()) {
            Engine::Destroy(*object);
        }
        // The frame lets the destroyed objects go before the next case, which would otherwise meet
        // this one's candidates and walls.
        Frames(1);
    }
}

TEST_F(EnemyDetectorTest, TheConeHoldsHalfTheViewAngleAndEqualDistancesKeepTheBufferOrder) {
    EnemyDetector& detector = MakeDetector(R"({"_settings": {"Radius": 10, "ViewAngle": 90}})");
    // The candidate at 44 degrees is farther away than the two at 46, so it can win only if the
    // cone turns both of them down.
    Engine::Collider& inside = AddCandidateAt(44.0f, 6.0f);
    AddCandidateAt(46.0f, 5.0f);
    AddCandidateAt(-46.0f, 5.0f);
    SyncPhysics();
    detector.Check();
    EXPECT_EQ(detector.NearestVisibleCollider(), &inside);

    // Two visible candidates at one distance: the first the overlap returned is chosen.
    EnemyDetector& twins = MakeDetector(R"({"_settings": {"Radius": 10, "ViewAngle": 360}})");
    // Far enough from the first detector's candidates that its radius of 10 takes in just the two
    // added here, each 3 away.
    twins.GetTransform().SetPosition({50, 0, 0});
    AddCandidate({53, 0, 0});
    AddCandidate({47, 0, 0});
    SyncPhysics();
    twins.Check();
    // Repeats the detector's query to fill the shared buffer with the same result, so slot 0 can
    // be compared with the choice. The buffer is read after this call because it holds the latest
    // query.
    ASSERT_EQ(RaycastUtils::OverlapSphereNonAlloc({50, 0, 0}, 10.0f, Engine::LayerMask::FromLayer(9)), 2);
    EXPECT_EQ(twins.NearestVisibleCollider(), RaycastUtils::CachedColliders()[0]);
}

TEST_F(EnemyDetectorTest, ChecksRunEveryPeriodWhileTheObjectIsActive) {
    EnemyDetector& detector = MakeDetector();
    Frames(1, 0.02f);  // started: first check, nothing there
    Engine::Collider& candidate = AddCandidate({0, 0, 5});
    // The candidate came just after the first check. At 0.08 s no further check has run, and by
    // 0.12 s one has, so the period lies between the two.
    Frames(4, 0.02f);
    EXPECT_FALSE(detector.IsSeeingEnemy()) << "the choice is up to a period old";
    Frames(2, 0.02f);
    EXPECT_EQ(detector.NearestVisibleCollider(), &candidate);

    // Moved out of range: still chosen until the next check.
    candidate.GetTransform().SetPosition({0, 0, 50});
    Frames(1, 0.02f);
    EXPECT_TRUE(detector.IsSeeingEnemy());
    // Six frames since the move, 0.12 s in all, are again enough for one check.
    Frames(5, 0.02f);
    EXPECT_FALSE(detector.IsSeeingEnemy());

    // Destroyed: not seen at once, without waiting for a check.
    candidate.GetTransform().SetPosition({0, 0, 5});
    Frames(6, 0.02f);
    ASSERT_TRUE(detector.IsSeeingEnemy());
    Engine::Destroy(candidate.GetSceneObject());
    Frames(1, 0.02f);
    EXPECT_FALSE(detector.IsSeeingEnemy());

    // A deactivated detector stops checking and nothing restarts it.
    Engine::Collider& other = AddCandidate({0, 0, 4});
    detector.GetSceneObject().SetActive(false);
    Frames(10, 0.02f);
    detector.GetSceneObject().SetActive(true);
    // These 0.2 s would hold at least one check if the loop had resumed, and the candidate 4 ahead
    // would have been found.
    Frames(10, 0.02f);
    EXPECT_FALSE(detector.IsSeeingEnemy());
    EXPECT_NE(detector.NearestVisibleCollider(), &other);
}

TEST_F(EnemyDetectorTest, ThePeriodIsReadOnceAndASharedRecordTakesEffectAtTheNextCheck) {
    EnemyDetector& detector =
        MakeDetector(R"({"_updatePeriod": 0.5, "_settings": {"Radius": 3, "ViewAngle": 90}})");
    // The first frame starts the checks and fixes the period at 0.5 s, so the 0.05 written next
    // comes too late.
    Frames(1, 0.05f);
    Engine::FromJson(detector, R"({"_updatePeriod": 0.05})");
    AddCandidate({0, 0, 6});

    // A preset's record replaces the detector's own and is shared, not copied.
    EnemyDetector::Settings preset;
    preset.Radius = 3.0f;
    preset.ViewAngle = 90.0f;
    detector.SetSettings(preset);
    // Written after SetSettings on purpose: the detector reports 8 because it refers to the preset
    // itself. The candidate 6 away is out of reach at 3 and within reach at 8.
    preset.Radius = 8.0f;
    EXPECT_EQ(detector.Radius(), 8.0f);
    // Only 0.4 s have passed since the first check, and the three frames below make it 0.55, past
    // the 0.5 s period.
    Frames(8, 0.05f);
    EXPECT_FALSE(detector.IsSeeingEnemy()) << "the period stays 0.5 s";
    Frames(3, 0.05f);
    EXPECT_TRUE(detector.IsSeeingEnemy());

    detector.SetRadius(2.0f);
    EXPECT_EQ(preset.Radius, 2.0f) << "the radius is written into the record in force";
}

}  // namespace
