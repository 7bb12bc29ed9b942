#include "engine/physics/CollisionWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "engine/physics/BodyRecord.h"
#include "engine/physics/CharacterMotion.h"
#include "engine/physics/ColliderRecord.h"

namespace Engine {
namespace {

constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

class CollisionWorldTest : public ::testing::Test {
protected:
    ColliderRecord& Add(ColliderShape shape, glm::vec3 position, glm::vec3 size, int layer = 0,
                        bool trigger = false) {
        _groups.emplace_back();
        auto record = std::make_unique<ColliderRecord>(_world, nullptr, &_groups.back());
        ColliderGeometry geometry;
        geometry.Shape = shape;
        geometry.Size = size;
        geometry.Radius = size.x * 0.5f;
        geometry.Height = size.y;
        record->SetGeometry(geometry);
        ObjectPose pose;
        pose.Position = position;
        record->SetPose(pose);
        record->SetLayer(layer);
        record->SetTrigger(trigger);
        record->SetEnabled(true);
        _records.push_back(std::move(record));
        return *_records.back();
    }

    ColliderRecord& Box(glm::vec3 position, glm::vec3 size, int layer = 0, bool trigger = false) {
        return Add(ColliderShape::Box, position, size, layer, trigger);
    }
    ColliderRecord& Sphere(glm::vec3 position, float radius, int layer = 0, bool trigger = false) {
        return Add(ColliderShape::Sphere, position, glm::vec3(radius * 2.0f), layer, trigger);
    }

    int Overlap(glm::vec3 center, float radius, std::span<ColliderRecord*> out,
                std::uint32_t mask = AllLayers) {
        int count = 0;
        _world.OverlapSphere(center, radius, mask, [&](ColliderRecord& record) {
            if (count == static_cast<int>(out.size()) ||
                std::find(out.begin(), out.begin() + count, &record) != out.begin() + count) {
                return;
            }
            out[static_cast<std::size_t>(count++)] = &record;
        });
        return count;
    }

    std::vector<CollisionWorld::Hit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                                float distance, std::uint32_t mask = AllLayers) {
        std::vector<CollisionWorld::Hit> hits;
        _world.SphereCast(origin, radius, direction, distance, mask,
                          [&](const CollisionWorld::Hit& hit) { hits.push_back(hit); });
        return hits;
    }

    void Move(ColliderRecord& record, glm::vec3 position) {
        ObjectPose pose = record.Pose();
        pose.Position = position;
        record.SetPose(pose);
    }

    CollisionWorld _world;
    std::deque<int> _groups;
    std::vector<std::unique_ptr<ColliderRecord>> _records;
};

TEST_F(CollisionWorldTest, OverlapWritesNoMoreThanTheArrayHolds) {
    for (int i = 0; i < 30; ++i) {
        Sphere(glm::vec3(static_cast<float>(i % 6), 0.0f, static_cast<float>(i / 6)), 0.2f);
    }
    std::array<ColliderRecord*, 25> results{};
    EXPECT_EQ(Overlap(glm::vec3(2.5f, 0.0f, 2.0f), 10.0f, results), 25);
    std::array<ColliderRecord*, 40> large{};
    EXPECT_EQ(Overlap(glm::vec3(2.5f, 0.0f, 2.0f), 10.0f, large), 30);
    std::array<ColliderRecord*, 40> near{};
    EXPECT_EQ(Overlap(glm::vec3(0.0f, 0.0f, 0.0f), 0.5f, near), 1);
}

TEST_F(CollisionWorldTest, QueriesSeeOnlyTheMasksLayersAndTriggersWhenTheSettingSaysSo) {
    ColliderRecord& onThree = Box(glm::vec3(0, 0, 5), glm::vec3(1), 3);
    ColliderRecord& trigger = Box(glm::vec3(0, 0, 8), glm::vec3(1), 5, true);
    std::array<ColliderRecord*, 4> results{};

    EXPECT_EQ(Overlap(glm::vec3(0, 0, 5), 1.0f, results, 1u << 3), 1);
    EXPECT_EQ(results[0], &onThree);
    EXPECT_EQ(Overlap(glm::vec3(0, 0, 5), 1.0f, results, 1u << 4), 0);

    CollisionWorld::Hit hit;
    ASSERT_TRUE(_world.RaycastClosest(glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), 20.0f, 1u << 5, hit));
    EXPECT_EQ(hit.Record, &trigger);
    EXPECT_NEAR(hit.Distance, 7.5f, 1e-3f);
    EXPECT_NEAR(hit.Normal.z, -1.0f, 1e-3f);

    PhysicsProjectSettings settings;
    settings.QueriesHitTriggers = false;
    _world.SetSettings(settings);
    EXPECT_FALSE(_world.RaycastClosest(glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), 20.0f, 1u << 5, hit));
    EXPECT_EQ(Overlap(glm::vec3(0, 0, 8), 1.0f, results), 0);
    ASSERT_TRUE(_world.RaycastClosest(glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), 20.0f, AllLayers, hit));
    EXPECT_EQ(hit.Record, &onThree);
}

TEST_F(CollisionWorldTest, SphereCastStopsAtItsDistance) {
    ColliderRecord& wall = Box(glm::vec3(0, 0, 5), glm::vec3(4, 4, 1));
    EXPECT_TRUE(SphereCast(glm::vec3(0), 0.5f, glm::vec3(0, 0, 1), 3.9f).empty());
    const auto hits = SphereCast(glm::vec3(0), 0.5f, glm::vec3(0, 0, 1), 4.1f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Record, &wall);
    EXPECT_NEAR(hits[0].Distance, 4.0f, 0.02f);
    EXPECT_NEAR(hits[0].Point.z, 4.5f, 0.02f);
    EXPECT_NEAR(hits[0].Normal.z, -1.0f, 1e-3f);
}

TEST_F(CollisionWorldTest, TriggerEntryIsReportedOncePerEntry) {
    ColliderRecord& zone = Box(glm::vec3(0), glm::vec3(2), 0, true);
    ColliderRecord& visitor = Sphere(glm::vec3(10, 0, 0), 0.5f);
    std::vector<int> counts;
    auto step = [&] {
        _world.Step(0.02f);
        counts.push_back(static_cast<int>(_world.Entries().size()));
    };
    step();
    Move(visitor, glm::vec3(0.5f, 0, 0));
    step();
    ASSERT_EQ(_world.Entries().size(), 1u);
    const auto& entry = _world.Entries()[0];
    EXPECT_TRUE((entry.A == &zone && entry.B == &visitor) || (entry.A == &visitor && entry.B == &zone));
    step();
    Move(visitor, glm::vec3(0.2f, 0, 0));
    step();
    Move(visitor, glm::vec3(10, 0, 0));
    step();
    Move(visitor, glm::vec3(0, 0, 0));
    step();
    visitor.SetEnabled(false);
    step();
    visitor.SetEnabled(true);
    step();
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 0, 0, 0, 1, 0, 1}));
}

TEST_F(CollisionWorldTest, LayerMatrixDecidesWhichLayersReportEntries) {
    Box(glm::vec3(0), glm::vec3(2), 1, true);
    ColliderRecord& visitor = Sphere(glm::vec3(10, 0, 0), 0.5f, 2);
    PhysicsProjectSettings settings;
    settings.SetLayerCollision(1, 2, false);
    _world.SetSettings(settings);
    Move(visitor, glm::vec3(0));
    _world.Step(0.02f);
    EXPECT_TRUE(_world.Entries().empty());

    settings.SetLayerCollision(1, 2, true);
    _world.SetSettings(settings);
    _world.Step(0.02f);
    EXPECT_EQ(_world.Entries().size(), 1u);
}

TEST_F(CollisionWorldTest, TriggerOnABodyPassesThroughSolidsAndReportsEach) {
    std::array<ColliderRecord*, 3> walls{&Box(glm::vec3(0, 0, 3), glm::vec3(4, 4, 0.5f)),
                                         &Box(glm::vec3(0, 0, 6), glm::vec3(4, 4, 0.5f)),
                                         &Sphere(glm::vec3(0, 0, 9), 1.0f)};
    int group = 0;
    BodyRecord body(_world, nullptr, &group);
    ColliderRecord bullet(_world, nullptr, &group);
    ColliderGeometry geometry;
    geometry.Shape = ColliderShape::Sphere;
    geometry.Radius = 0.2f;
    bullet.SetGeometry(geometry);
    bullet.SetTrigger(true);
    bullet.SetBody(&body);
    body.SetUseGravity(false);
    body.SetPose(ObjectPose{});
    body.SetEnabled(true);
    bullet.SetEnabled(true);
    body.SetVelocity(glm::vec3(0, 0, 10));

    std::vector<const ColliderRecord*> entered;
    for (int frame = 0; frame < 80; ++frame) {
        bullet.SetPose(body.Pose());
        _world.Step(0.02f);
        for (const auto& entry : _world.Entries()) {
            entered.push_back(entry.A == &bullet ? entry.B : entry.A);
        }
    }
    EXPECT_EQ(entered, (std::vector<const ColliderRecord*>(walls.begin(), walls.end())));
    EXPECT_NEAR(body.Pose().Position.z, 16.0f, 0.05f);
    EXPECT_NEAR(body.Velocity().z, 10.0f, 1e-3f);
}

TEST_F(CollisionWorldTest, DynamicBodyFallsOntoTheGroundAndQueriesFindItsColliders) {
    Box(glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20));
    int group = 0;
    BodyRecord body(_world, nullptr, &group);
    ColliderRecord lower(_world, nullptr, &group);
    ColliderRecord upper(_world, nullptr, &group);
    ColliderGeometry geometry;
    geometry.Size = glm::vec3(1);
    lower.SetGeometry(geometry);
    geometry.Center = glm::vec3(0, 1, 0);
    upper.SetGeometry(geometry);
    for (ColliderRecord* record : {&lower, &upper}) {
        record->SetBody(&body);
        record->SetEnabled(true);
    }
    ObjectPose start;
    start.Position = glm::vec3(0, 3, 0);
    body.SetPose(start);
    body.SetEnabled(true);
    for (int frame = 0; frame < 150; ++frame) {
        _world.Step(0.02f);
    }
    EXPECT_NEAR(body.Pose().Position.y, 0.5f, 0.05f);

    CollisionWorld::Hit hit;
    ASSERT_TRUE(_world.RaycastClosest(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), 20.0f, AllLayers, hit));
    EXPECT_EQ(hit.Record, &upper);
    ASSERT_TRUE(_world.RaycastClosest(glm::vec3(-5, 0.5f, 0), glm::vec3(1, 0, 0), 20.0f, AllLayers, hit));
    EXPECT_EQ(hit.Record, &lower);
}

TEST_F(CollisionWorldTest, CharacterSlidesAlongAWallAndStaysOnTheGround) {
    Box(glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40));
    Box(glm::vec3(0, 1, 3), glm::vec3(40, 2, 1));  // wall face at z = 2.5
    ColliderRecord& capsule = Add(ColliderShape::Capsule, glm::vec3(0, 1.02f, 0), glm::vec3(1, 2, 1));
    const CharacterMotionSettings settings;
    glm::vec3 center = capsule.Pose().Position;
    bool alwaysGrounded = true;
    bool hitSides = false;
    float vertical = 0.0f;
    for (int frame = 0; frame < 100; ++frame) {
        vertical = alwaysGrounded ? -9.81f * 0.02f * 0.02f : vertical;
        const auto result = MoveCharacter(_world, capsule, center, glm::vec3(0.02f, 0, 0.04f), vertical,
                                          settings, [](const ColliderRecord&) { return false; });
        center = result.Center;
        alwaysGrounded = alwaysGrounded && result.Grounded;
        hitSides = hitSides || result.HitSides;
        Move(capsule, center);
    }
    EXPECT_TRUE(alwaysGrounded);
    EXPECT_TRUE(hitSides);
    EXPECT_NEAR(center.z, 2.0f, 0.05f);  // the capsule's surface rests at the wall
    EXPECT_NEAR(center.x, 2.0f, 0.1f);   // the sideways part of the motion is kept
    EXPECT_NEAR(center.y, 1.0f + settings.SkinWidth, 0.02f);
}

}  // namespace
}  // namespace Engine
