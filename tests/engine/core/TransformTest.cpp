/*
 * Checks transforms in two ways: against placements worked out by hand, and against reference
 * functions that compose local values up the parent chain on every read. The reference functions
 * use nothing but parents and local values, so they cannot repeat a stale world value. One
 * scripted and one random test change a hierarchy and compare the two after each change, and a
 * last test covers the stamp that tells callers whether world values may have changed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using TransformTest = TestSupport::RuntimeFixture;

// Compares each component within eps and prints both vectors, because the glm comparison yields no
// more than a bool.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, eps)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST_F(TransformTest, EulerAnglesFollowTheAxisConventions) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},   // yaw right
        {{90, 0, 0}, {0, -1, 0}},  // pitch down
        {{0, 0, 90}, {0, 0, 1}},   // roll keeps forward
        {{0, 180, 0}, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        // Unrotated forward is +Z, so a yaw of 90 degrees gives +X and one of 180 gives -Z.
        ExpectNear(Engine::EulerToQuat(c.euler) * Engine::kVectorForward, c.forward);
    }
    // Forward does not react to roll, so roll is checked on the right vector: 90 degrees takes +X
    // to +Y.
    ExpectNear(Engine::EulerToQuat({0, 0, 90}) * Engine::kVectorRight, {0, 1, 0});
    // Z, then X, then Y: a round trip through Euler angles gives the same rotation.
    const glm::vec3 euler(30, 200, 10);
    // The tolerance is wider here because the values are degrees up to 200 that have passed
    // through trigonometry in float. Yaw has to come back as 200, not as the equal angle -160.
    ExpectNear(Engine::QuatToEuler(Engine::EulerToQuat(euler)), euler, 1e-3f);
}

TEST_F(TransformTest, WorldAndLocalPlacementThroughParents) {
    auto& parent = scene->CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = parent.CreateChild("Child");
    child.GetTransform().SetLocalPosition({0, 0, 1});

    // Scale, then rotation, then translation: (0,0,1) doubles to (0,0,2), the yaw turns it to
    // (2,0,0), and the parent's position makes it (12,0,0).
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    child.GetTransform().SetPosition({10, 0, 4});
    // The same steps undone: (10,0,4) less the parent's position is (0,0,4), turning back gives
    // (-4,0,0), and halving gives (-2,0,0).
    ExpectNear(child.GetTransform().LocalPosition(), {-2, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsOrReplacesTheWorldPlacement) {
    auto& parent = scene->CreateObject("Parent");
    parent.GetTransform().SetPosition({5, 0, 0});
    auto& a = scene->CreateObject("A");
    a.GetTransform().SetPosition({1, 2, 3});
    auto& b = scene->CreateObject("B");
    b.GetTransform().SetPosition({1, 2, 3});

    // With true the world position stays and the local one becomes (-4,2,3). With false the local
    // (1,2,3) stays and the world x becomes 5 + 1 = 6.
    a.SetParent(&parent, true);
    b.SetParent(&parent, false);
    ExpectNear(a.GetTransform().Position(), {1, 2, 3});
    ExpectNear(b.GetTransform().Position(), {6, 2, 3});
}

TEST_F(TransformTest, LookAtTurnsForwardToThePoint) {
    auto& o = scene->CreateObject("O");
    o.GetTransform().SetPosition({1, 0, 1});
    o.GetTransform().LookAt({1, 0, -4});
    // The offset to the point is (0,0,-5), a half turn from +Z. Checking Up as well rules out a
    // turn that reaches the point by tipping over.
    ExpectNear(o.GetTransform().Forward(), {0, 0, -1});
    ExpectNear(o.GetTransform().Up(), {0, 1, 0});
}

// World values composed through the parent chain on every read, from local values only.
glm::mat4 ChainMatrix(const Engine::Transform& t) {
    const Engine::Transform* parent = t.Parent();
    // The parent stands on the left, so the local matrix is applied to a point first. The
    // recursion ends at a root, whose parent is null.
    return parent != nullptr ? ChainMatrix(*parent) * t.LocalMatrix() : t.LocalMatrix();
}
glm::quat ChainRotation(const Engine::Transform& t) {
    const Engine::Transform* parent = t.Parent();
    // Normalising at each level is part of the expected result. The comparisons are exact, so
    // moving or dropping this step could change the last bits and fail them.
    return parent != nullptr ? glm::normalize(ChainRotation(*parent) * t.LocalRotation()) : t.LocalRotation();
}
glm::vec3 ChainScale(const Engine::Transform& t) {
    const Engine::Transform* parent = t.Parent();
    // Scales multiply component by component and ignore the rotations between the levels.
    return parent != nullptr ? ChainScale(*parent) * t.LocalScale() : t.LocalScale();
}
glm::vec3 ChainPosition(const Engine::Transform& t) {
    const Engine::Transform* parent = t.Parent();
    // The w of 1 lets the parent's translation take part. The object's own rotation and scale do
    // not affect its position, so the parent's matrix is enough.
    return parent != nullptr ? glm::vec3(ChainMatrix(*parent) * glm::vec4(t.LocalPosition(), 1.0f))
                             : t.LocalPosition();
}

// Bit for bit: the kept values are the ones the chain gives, however stale they were.
void ExpectSameAsTheChain(const Engine::Transform& t) {
    EXPECT_EQ(t.LocalToWorldMatrix(), ChainMatrix(t)) << t.GetSceneObject().Name();
    EXPECT_EQ(t.WorldToLocalMatrix(), glm::inverse(ChainMatrix(t))) << t.GetSceneObject().Name();
    EXPECT_EQ(t.Position(), ChainPosition(t)) << t.GetSceneObject().Name();
    EXPECT_EQ(t.Rotation(), ChainRotation(t)) << t.GetSceneObject().Name();
    EXPECT_EQ(t.LossyScale(), ChainScale(t)) << t.GetSceneObject().Name();
}

TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeOfTheObjectAndItsAncestors) {
    auto& root = scene->CreateObject("Root");
    auto& middle = root.CreateChild("Middle");
    auto& leaf = middle.CreateChild("Leaf");
    auto& other = scene->CreateObject("Other");
    other.GetTransform().SetPosition({-3, 1, 2});
    root.GetTransform().SetPosition({1, 2, 3});
    middle.GetTransform().SetLocalEulerAngles({0, 30, 0});
    leaf.GetTransform().SetLocalPosition({0, 0, 2});
    using Step = std::function<void()>;
    // The steps run in order and each starts from the hierarchy the previous one left, so
    // reordering them changes what they cover. The name labels a failure in the trace.
    const std::pair<const char*, Step> steps[] = {
        {"the root moves",
         [&] {
             root.GetTransform().SetLocalPosition({4, 0, -1});
         }},
        {"the middle turns",
         [&] {
             middle.GetTransform().SetLocalRotation(Engine::EulerToQuat({10, 80, 5}));
         }},
        {"the root scales",
         [&] {
             root.GetTransform().SetLocalScale({2, 1, 0.5f});
         }},
        {"the leaf is placed in the world",
         [&] {
             leaf.GetTransform().SetPosition({7, 7, 7});
         }},
        {"the leaf turns in the world",
         [&] {
             leaf.GetTransform().SetEulerAngles({0, 45, 0});
         }},
        {"the middle looks at a point",
         [&] {
             middle.GetTransform().LookAt({0, 5, 9});
         }},
        {"the middle moves under another root", [&] { middle.SetParent(&other, false); }},
        {"the other root turns",
         [&] {
             // Middle hangs under Other at this point, so the turn has to reach both middle and
             // leaf through their new ancestor.
             other.GetTransform().SetEulerAngles({0, 0, 90});
         }},
        {"the middle goes back, keeping its world placement", [&] { middle.SetParent(&root, true); }},
        {"the leaf becomes a root", [&] { leaf.SetParent(nullptr, true); }},
        {"the root is deactivated", [&] { root.SetActive(false); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        // Read first, so every value is kept, then change and read again.
        for (auto* o : {&root, &middle, &leaf, &other}) {
            ExpectSameAsTheChain(o->GetTransform());
        }
        step();
        // The leaf is read before its ancestors this time, so it must bring a stale chain up to
        // date by itself and cannot lean on an earlier read of its parent.
        for (auto* o : {&leaf, &middle, &root, &other}) {
            ExpectSameAsTheChain(o->GetTransform());
        }
    }
}

TEST_F(TransformTest, KeptWorldValuesMatchTheChainThroughRandomChangesAndReads) {
    // The fixed seed repeats the same sequence on each run with the same standard library, so a
    // reported step can be found again.
    std::mt19937 random(77u);
    std::uniform_real_distribution<float> value(-5.0f, 5.0f);
    // Gives an index from 0 to count - 1. The count must not be 0, as the subtraction would wrap
    // to a huge bound.
    auto pick = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    std::vector<Engine::SceneObject*> objects{&scene->CreateObject("R")};
    for (int i = 0; i < 12; ++i) {
        // The parent is drawn from the objects made so far, which gives a random tree of 13
        // objects.
        objects.push_back(&objects[pick(objects.size())]->CreateChild("C" + std::to_string(i)));
    }
    for (int step = 0; step < 600; ++step) {
        Engine::SceneObject& object = *objects[pick(objects.size())];
        Engine::Transform& t = object.GetTransform();
        const glm::vec3 v(value(random), value(random), value(random));
        // Values 0 to 5 select a change; 6 falls to the default, a step that only reads.
        switch (pick(7)) {
            case 0:
                t.SetLocalPosition(v);
                break;
            case 1:
                t.SetLocalRotation(Engine::EulerToQuat(v * 30.0f));
                break;
            case 2:
                // Each component lies between 0.5 and about 5.5. A zero scale would leave the
                // matrix without an inverse.
                t.SetLocalScale(glm::abs(v) + 0.5f);
                break;
            case 3:
                t.SetPosition(v);
                break;
            case 4:
                t.SetRotation(Engine::EulerToQuat(v * 20.0f));
                break;
            case 5: {
                Engine::SceneObject& parent = *objects[pick(objects.size())];
                // An object must not go under itself or its own descendant: the chain functions
                // would never reach a root in such a loop.
                if (&parent != &object && !parent.IsChildOf(object)) {
                    // One time in five the object becomes a root instead, and half of the moves
                    // keep the world placement.
                    object.SetParent(pick(5) == 0 ? nullptr : &parent, pick(2) == 0);
                }
                break;
            }
            default:
                break;
        }
        // Read a few, leaving the others stale for a while.
        for (int read = 0; read < 3; ++read) {
            ExpectSameAsTheChain(objects[pick(objects.size())]->GetTransform());
        }
        // Failed expectations do not leave the loop, so this ends the test at the first bad step
        // instead of repeating the failure in later ones.
        if (HasFailure()) {
            FAIL() << "step " << step;
        }
    }
}

TEST_F(TransformTest, WorldStampChangesExactlyWhenTheWorldValuesMayHave) {
    auto& root = scene->CreateObject("Root");
    auto& leaf = root.CreateChild("Leaf");
    auto& other = scene->CreateObject("Other");
    Engine::Transform& t = leaf.GetTransform();
    const std::uint64_t first = t.WorldStamp();
    // Reading the stamp twice must not change it, or callers could not use it to skip work.
    EXPECT_EQ(t.WorldStamp(), first);
    other.GetTransform().SetLocalPosition({1, 2, 3});
    EXPECT_EQ(t.WorldStamp(), first) << "an unrelated object moved";
    // The leaf's own local values stay untouched, so the new stamp can come from nothing but its
    // ancestor.
    root.GetTransform().SetLocalPosition({0, 0, 1});
    const std::uint64_t moved = t.WorldStamp();
    EXPECT_NE(moved, first) << "the parent moved";
    leaf.SetParent(&other, false);
    const std::uint64_t reparented = t.WorldStamp();
    EXPECT_NE(reparented, moved) << "a new parent, the same local values";
    // The leaf's local position is still zero, so it lands exactly on Other. The next line checks
    // that reading the position leaves the stamp alone.
    EXPECT_EQ(t.Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(t.WorldStamp(), reparented);
}

}  // namespace
