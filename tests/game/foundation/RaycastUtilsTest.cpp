/*
 * Checks the physics queries that write into two process-wide buffers, one for overlapped
 * colliders and one for cast hits, and return how many entries they stored. A test places
 * colliders in the fixture's scene, runs a query, then reads the first entries of the matching
 * buffer up to the returned count. The buffers are sized by constructing PhysicsSetup or calling
 * RaycastUtils::Init, which must come before any query. The next query of the same kind overwrites
 * the results, so tests copy what they need to compare later. The remaining cases cover the
 * settings' JSON form, creation through the container, picking a component under a screen point
 * and the centre of a collider.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/data/DataIssue.h"
#include "engine/data/Json.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/foundation/extensions/ColliderExtensions.h"
#include "game/foundation/physics/PhysicsSetup.h"
#include "game/foundation/physics/RaycastUtils.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Kelvadon::Game::Physic::PhysicsSettings;
using Kelvadon::Game::Physic::PhysicsSetup;
using Kelvadon::Utils::Extensions::ColliderExtensions;
using Kelvadon::Utils::Physic::RaycastUtils;

// Marker component with no behaviour, so that a lookup by this type can match only the object a
// test put it on.
class Target : public Engine::Behaviour {};

class RaycastUtilsTest : public TestSupport::RuntimeFixture {
protected:
    // The setup object dies at once, but the buffers it creates outlive it. The fixture is built
    // anew for each test, so each one starts with 25 entries per buffer, whatever sizes an earlier
    // test left behind.
    RaycastUtilsTest() { PhysicsSetup setup{PhysicsSettings{}}; }

    // The collider keeps its default radius of 0.5, which the distances expected below depend on.
    // The scene owns the object; callers only borrow the reference.
    Engine::SphereCollider& AddBall(const std::string& name, glm::vec3 position, int layer = 0) {
        Engine::SceneObject& ball = scene->CreateObject(name);
        ball.SetLayer(layer);
        ball.GetTransform().SetPosition(position);
        auto& collider = ball.AddComponent<Engine::SphereCollider>();
        return collider;
    }

    // Copies the first entries out of the shared buffer, since the next overlap would overwrite
    // them. The count must be one a query returned, at most the buffer's size, or the range runs
    // past the end.
    static std::vector<Engine::Collider*> Results(int count) {
        auto buffer = RaycastUtils::CachedColliders();
        return {buffer.begin(), buffer.begin() + count};
    }

    static constexpr Engine::LayerMask kAll = Engine::LayerMask::Everything();
};

// The balls sit at x = 0 to 2.9 and the query sphere covers x = -1.5 to 4.5, so all 30 qualify and
// only the capacity of 25 limits the result.
TEST_F(RaycastUtilsTest, AnOverlapIsCutToTheBufferAndReportsWhatItStored) {
    std::set<Engine::Collider*> balls;
    for (int i = 0; i < 30; ++i) {
        balls.insert(&AddBall("Ball" + std::to_string(i), {0.1f * static_cast<float>(i), 0.0f, 0.0f}));
    }
    ASSERT_EQ(RaycastUtils::CachedColliders().size(), 25u);
    const int count = RaycastUtils::OverlapSphereNonAlloc({1.5f, 0.0f, 0.0f}, 3.0f, kAll);
    EXPECT_EQ(count, 25);
    const auto found = Results(count);
    // A set drops repeats, so 25 distinct pointers prove that no collider was stored twice. Which
    // five were left out is not checked.
    EXPECT_EQ(std::set<Engine::Collider*>(found.begin(), found.end()).size(), 25u) << "each once";
    for (Engine::Collider* collider : found) {
        EXPECT_TRUE(balls.count(collider));
    }
}

TEST_F(RaycastUtilsTest, ALaterSmallerOverlapFillsOnlyTheFirstEntries) {
    std::vector<Engine::Collider*> near;
    for (int i = 0; i < 10; ++i) {
        near.push_back(&AddBall("Near" + std::to_string(i), {0.0f, 0.0f, 0.2f * static_cast<float>(i)}));
    }
    std::vector<Engine::Collider*> far;
    for (int i = 0; i < 3; ++i) {
        far.push_back(&AddBall("Far" + std::to_string(i), {50.0f, 0.0f, 0.2f * static_cast<float>(i)}));
    }
    // The sphere spans z = -1 to 3 and takes in all ten near balls at z = 0 to 1.8, while the far
    // ones at x = 50 stay out of reach.
    ASSERT_EQ(RaycastUtils::OverlapSphereNonAlloc({0, 0, 1}, 2.0f, kAll), 10);
    const auto first = Results(10);

    ASSERT_EQ(RaycastUtils::OverlapSphereNonAlloc({50, 0, 0.2f}, 1.0f, kAll), 3);
    auto latest = Results(3);
    // Both lists are sorted by address because the test does not rely on the order in which an
    // overlap stores its results.
    std::sort(latest.begin(), latest.end());
    std::sort(far.begin(), far.end());
    EXPECT_EQ(latest, far);
    // Nothing clears the entries past the count: they still hold the earlier overlap's colliders.
    const auto buffer = RaycastUtils::CachedColliders();
    for (int i = 3; i < 10; ++i) {
        EXPECT_EQ(buffer[static_cast<std::size_t>(i)], first[static_cast<std::size_t>(i)]);
    }
}

// Code that walks overlap results may cast in the middle of the walk, which works only while the
// two kinds of query write to separate buffers.
TEST_F(RaycastUtilsTest, CastsUseTheHitBufferAndLeaveTheColliderBufferAlone) {
    Engine::Collider& a = AddBall("A", {0, 0, 0});
    Engine::Collider& wall = AddBall("Wall", {0, 0, 5}, 3);
    ASSERT_EQ(RaycastUtils::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, kAll), 1);
    ASSERT_EQ(RaycastUtils::CachedColliders()[0], &a);

    // A cast made while walking the overlap's results.
    const int hits = RaycastUtils::SphereNonAlloc({0, 0, -3}, 0.25f, {0, 0, 1}, 20.0f, kAll);
    // The swept sphere runs along z from -3 to 17 and meets both A at z = 0 and the wall at z = 5.
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(RaycastUtils::CachedColliders()[0], &a);

    // Ray casts share the hit buffer: its first entry now holds the ray's hit.
    EXPECT_EQ(RaycastUtils::RaycastNonAlloc({0, 0, 10}, {0, 0, -1}, 20.0f, Engine::LayerMask::FromLayer(3)),
              1);
    const Engine::RaycastHit& hit = RaycastUtils::CachedRaycastHits()[0];
    EXPECT_EQ(hit.Collider, &wall);
    // The ray goes down from z = 10 and meets the wall's near surface at 5 + 0.5 = 5.5, hence a
    // distance of 10 - 5.5 = 4.5. The normal points back along +z, towards the ray's origin.
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.Point.z, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.Normal.z, 1.0f, 1e-3f);

    // Only the mask's layers are seen; a cast stops at its distance.
    EXPECT_EQ(RaycastUtils::OverlapSphereNonAlloc({0, 0, 0}, 10.0f, Engine::LayerMask::FromLayer(3)), 1);
    // A radius of 10 reaches both balls, so the single result comes from the layer mask and not
    // from distance.
    EXPECT_EQ(RaycastUtils::CachedColliders()[0], &wall);
    // After one unit the sphere's front is at -3 + 1 + 0.25 = -1.75, short of A's surface at -0.5.
    EXPECT_EQ(RaycastUtils::SphereNonAlloc({0, 0, -3}, 0.25f, {0, 0, 1}, 1.0f, kAll), 0);
}

TEST_F(RaycastUtilsTest, InitReplacesTheBuffersAndSizeZeroFindsNothing) {
    AddBall("A", {0, 0, 0});
    PhysicsSettings settings;
    settings.CachedCollidersSize = 0;
    settings.CachedRaycastHitsSize = 3;
    // A second Init is allowed and resizes both buffers, so spans taken before it must not be used
    // afterwards.
    RaycastUtils::Init(settings);
    EXPECT_TRUE(RaycastUtils::CachedColliders().empty());
    EXPECT_EQ(RaycastUtils::CachedRaycastHits().size(), 3u);
    // The ball is well inside the radius, but with no room to store it the count is 0 and no error
    // is raised.
    EXPECT_EQ(RaycastUtils::OverlapSphereNonAlloc({0, 0, 0}, 5.0f, kAll), 0);
    // The two sizes are independent: casts still work while the collider buffer is empty.
    EXPECT_EQ(RaycastUtils::RaycastNonAlloc({0, 0, -5}, {0, 0, 1}, 20.0f, kAll), 1);

    settings.CachedRaycastHitsSize = 0;
    RaycastUtils::Init(settings);
    EXPECT_EQ(RaycastUtils::RaycastNonAlloc({0, 0, -5}, {0, 0, 1}, 20.0f, kAll), 0);
    EXPECT_EQ(RaycastUtils::SphereNonAlloc({0, 0, -5}, 0.5f, {0, 0, 1}, 20.0f, kAll), 0);
}

TEST_F(RaycastUtilsTest, ANegativeSizeFailsTheSetupAndKeepsTheBuffers) {
    // Each row has one bad size and one valid size, so the message must name the field that is at
    // fault.
    struct Case {
        int Colliders, Hits;
        const char* Message;
    };
    const Case cases[] = {
        {-1, 25, "PhysicsSettings.CachedCollidersSize must not be negative, got -1"},
        {25, -3, "PhysicsSettings.CachedRaycastHitsSize must not be negative, got -3"},
    };
    for (const Case& c : cases) {
        PhysicsSettings settings;
        settings.CachedCollidersSize = c.Colliders;
        settings.CachedRaycastHitsSize = c.Hits;
        try {
            PhysicsSetup setup(settings);
            ADD_FAILURE() << "a negative size must fail";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), c.Message);
        }
        // The sizes are still those the fixture's constructor set, so a refused setup leaves the
        // earlier buffers usable.
        EXPECT_EQ(RaycastUtils::CachedColliders().size(), 25u);
        EXPECT_EQ(RaycastUtils::CachedRaycastHits().size(), 25u);
    }
}

// Needs no scene or buffers, only the JSON conversion, so it runs without the fixture.
TEST(PhysicsSettingsTest, DefaultsAndDesignerFieldsInDeclarationOrder) {
    PhysicsSettings settings;
    EXPECT_EQ(Engine::ToJson(settings),
              R"({"CachedCollidersSize":25,"CachedRaycastHitsSize":25,"PlayerMask":0,"EnemyMask":0})");
    // A mask can be given as a list of layer numbers or as raw bits: 1536 = 512 + 1024, which is
    // layers 9 and 10. A field absent from the JSON keeps its value, so CachedCollidersSize stays
    // 25.
    Engine::FromJson(settings, R"({"CachedRaycastHitsSize": 8, "PlayerMask": [8], "EnemyMask": 1536})");
    EXPECT_EQ(settings.CachedCollidersSize, 25);
    EXPECT_EQ(settings.CachedRaycastHitsSize, 8);
    EXPECT_EQ(settings.PlayerMask, Engine::LayerMask::FromLayer(8));
    EXPECT_TRUE(settings.EnemyMask.Contains(9));
    EXPECT_TRUE(settings.EnemyMask.Contains(10));
    EXPECT_THROW(Engine::FromJson(settings, R"({"CachedCollidersSize": "many"})"), Engine::DataError);
}

TEST_F(RaycastUtilsTest, TheContainerMakesThePhysicsSetupFromTheBoundSettings) {
    PhysicsSettings settings;
    settings.CachedCollidersSize = 7;
    settings.CachedRaycastHitsSize = 2;
    auto container = Engine::DiContainer::Create();
    container->BindInstance(settings);
    // Eager makes Start construct the setup although nothing asks for it. Without that the buffers
    // would keep the fixture's size of 25.
    container->Bind<PhysicsSetup>().AsSingle().Eager();
    container->Start();
    EXPECT_EQ(RaycastUtils::CachedColliders().size(), 7u);
    EXPECT_EQ(RaycastUtils::CachedRaycastHits().size(), 2u);

    settings.CachedRaycastHitsSize = -1;
    auto failing = Engine::DiContainer::Create();
    failing->BindInstance(settings);
    failing->Bind<PhysicsSetup>().AsSingle().Eager();
    // The constructor's exception leaves Start as an invalid_argument, so a bad size stops the
    // start-up instead of showing at the first query.
    EXPECT_THROW(failing->Start(), std::invalid_argument);
}

// The camera stays at the origin looking along +z, so the screen centre maps to a ray through the
// box at z = 10 and the marked object at z = 20.
TEST_F(RaycastUtilsTest, TryGetComponentRaycastFindsTheComponentUnderThePointer) {
    Engine::SceneObject& cameraObject = scene->CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    const glm::vec2 centre(runtime.GetScreen().Width() / 2.0f, runtime.GetScreen().Height() / 2.0f);

    Engine::SceneObject& box = scene->CreateObject("Box");
    box.GetTransform().SetPosition({0, 0, 10});
    box.AddComponent<Engine::BoxCollider>();
    Engine::SceneObject& marked = scene->CreateObject("Marked");
    marked.GetTransform().SetPosition({0, 0, 20});
    marked.SetLayer(4);
    marked.AddComponent<Engine::BoxCollider>();
    auto& target = marked.AddComponent<Target>();

    // Starts non-null so that the null seen after a failed call proves the out parameter was
    // cleared and not merely left alone.
    Target* found = &target;
    // The nearest hit is the box, which carries no Target.
    EXPECT_FALSE(RaycastUtils::TryGetComponentRaycast(camera, centre, 100.0f, kAll, found));
    EXPECT_EQ(found, nullptr);
    // The mask removes the box on layer 0, so the marked object behind it becomes the nearest hit.
    EXPECT_TRUE(
        RaycastUtils::TryGetComponentRaycast(camera, centre, 100.0f, Engine::LayerMask::FromLayer(4), found));
    EXPECT_EQ(found, &target);
    // Too short, or pointing at nothing.
    EXPECT_FALSE(
        RaycastUtils::TryGetComponentRaycast(camera, centre, 15.0f, Engine::LayerMask::FromLayer(4), found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(RaycastUtils::TryGetComponentRaycast(camera, {1.0f, 1.0f}, 100.0f, kAll, found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(RaycastUtilsTest, GetCenterIsTheCentreOfTheWorldBounds) {
    Engine::SceneObject& object = scene->CreateObject("Crate");
    object.GetTransform().SetPosition({1, 2, 3});
    object.GetTransform().SetLocalScale({2, 2, 2});
    object.GetTransform().SetEulerAngles({0, 90, 0});
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.SetCenter({1, 0, 0});  // local +x is world -z after the turn, doubled by the scale
    // The local offset (1, 0, 0) doubles to (2, 0, 0), turns to (0, 0, -2) and lands at (1, 2, 3 -
    // 2) = (1, 2, 1). The object's own position would give z = 3 instead.
    const glm::vec3 center = ColliderExtensions::GetCenter(box);
    EXPECT_NEAR(center.x, 1.0f, 1e-4f);
    EXPECT_NEAR(center.y, 2.0f, 1e-4f);
    EXPECT_NEAR(center.z, 1.0f, 1e-4f);
}

}  // namespace
