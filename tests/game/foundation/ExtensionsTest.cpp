/*
 * Pins down the small helpers for vectors, maths, collections, engine objects, scene objects and
 * behaviours. Pure helpers are compared with tables of inputs, and random ones with a second
 * generator that replays the same seed. Tests that need objects or delayed actions use the runtime
 * fixture, where game time advances through Frames; they step frames between an action and the
 * check of its later effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <numeric>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/foundation/extensions/BehaviourExtensions.h"
#include "game/foundation/extensions/CollectionExtensions.h"
#include "game/foundation/extensions/EngineObjectExtensions.h"
#include "game/foundation/extensions/MathExtension.h"
#include "game/foundation/extensions/SceneObjectExtension.h"
#include "game/foundation/extensions/VectorExtensions.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Kelvadon::Utils::Extensions::BehaviourExtensions;
using Kelvadon::Utils::Extensions::CollectionExtensions;
using Kelvadon::Utils::Extensions::EngineObjectExtensions;
using Kelvadon::Utils::Extensions::MathExtension;
using Kelvadon::Utils::Extensions::SceneObjectExtension;
using Kelvadon::Utils::Extensions::VectorExtensions;

// Two empty component types, there only so that lookups by type have something to tell apart.
class Marker : public Engine::Behaviour {};
class Other : public Engine::Behaviour {};

TEST(VectorExtensionsTest, ApproximatelyIsStrictlyWithinTheTolerance) {
    struct Case {
        glm::vec2 A, B;
        float Tolerance;
        bool Expected;
    };
    // The points (0, 0) and (3, 4) are exactly 5 apart, so a tolerance of 5 fails and 5.001
    // passes. The last pair is 0.5 apart along x and is tried just below and just above that.
    const Case cases[] = {
        {{0, 0}, {3, 4}, 5.0f, false},                                      // distance exactly the tolerance
        {{0, 0}, {3, 4}, 5.001f, true},     {{1, 1}, {1, 1}, 0.0f, false},  // nothing is strictly below zero
        {{1, 1}, {1, 1}, 0.01f, true},      {{-1, 2}, {-1.5f, 2}, 0.49f, false},
        {{-1, 2}, {-1.5f, 2}, 0.51f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VectorExtensions::Approximately(c.A, c.B, c.Tolerance), c.Expected)
            << c.A.x << "," << c.A.y << " vs " << c.B.x << "," << c.B.y << " within " << c.Tolerance;
    }
}

TEST(VectorExtensionsTest, ConversionsKeepTheComponentsWhereTheyBelong) {
    EXPECT_EQ(VectorExtensions::ToVector3(glm::vec2(1.5f, -2.0f)), glm::vec3(1.5f, -2.0f, 0.0f));
    EXPECT_EQ(VectorExtensions::ToVector3(glm::ivec2(3, -4)), glm::vec3(3.0f, -4.0f, 0.0f));
    EXPECT_EQ(VectorExtensions::ToXZPlane(glm::vec2(0.25f, 0.75f)), glm::vec3(0.25f, 0.0f, 0.75f));
    EXPECT_EQ(VectorExtensions::SetY(glm::vec3(1, 2, 3), -7.0f), glm::vec3(1, -7, 3));
}

TEST(MathExtensionTest, ToMillisecondsTruncatesTowardZero) {
    struct Case {
        float Seconds;
        int Expected;
    };
    // The negative cases tell truncation from rounding down: -0.0015 s is -1.5 ms and gives -1,
    // where a floor would give -2. Likewise 2.0019 s is 2001.9 ms and gives 2001, not the nearest
    // 2002.
    const Case cases[] = {
        {1.5f, 1500},  {-0.0015f, -1},  {0.0f, 0},       {0.0009f, 0},
        {-0.0009f, 0}, {2.0019f, 2001}, {-3.25f, -3250},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathExtension::ToMilliseconds(c.Seconds), c.Expected) << c.Seconds;
    }
}

TEST(MathExtensionTest, AngleToDirTurnsClockwiseFromForward) {
    struct Case {
        float Degrees;
        glm::vec3 Expected;
    };
    // Sine and cosine of 45 degrees, the x and z of a unit vector halfway between forward and
    // right.
    const float half = std::sqrt(0.5f);
    const Case cases[] = {
        {0.0f, {0, 0, 1}},    {90.0f, {1, 0, 0}},       {180.0f, {0, 0, -1}},
        {-90.0f, {-1, 0, 0}}, {45.0f, {half, 0, half}}, {360.0f, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const glm::vec3 dir = MathExtension::AngleToDir(c.Degrees);
        EXPECT_NEAR(dir.x, c.Expected.x, 1e-6f) << c.Degrees;
        // Compared exactly, because the direction must stay in the ground plane. The x and z get a
        // tolerance, since sines and cosines of angles such as 180 degrees are not exact in
        // floating point.
        EXPECT_EQ(dir.y, 0.0f) << c.Degrees;
        EXPECT_NEAR(dir.z, c.Expected.z, 1e-6f) << c.Degrees;
    }
}

using RandomExtensionsTest = TestSupport::RuntimeFixture;

TEST_F(RandomExtensionsTest, AddRandomInRangeDrawsXThenYThenZFromTheSharedGenerator) {
    runtime.GetRandom().SetSeed(42);
    const glm::vec3 moved = VectorExtensions::AddRandomInRange({10, 20, 30}, {1, 2, 3});

    // A second generator with the same seed yields the same sequence, so the sums match only if
    // the helper draws three numbers in this order and over these ranges.
    Engine::Random replay(42);
    // Each extent reaches to both sides, so 1 stands for -1 to 1. The draws are separate
    // statements because C++ leaves the evaluation order of constructor arguments in parentheses
    // open.
    const float x = replay.Range(-1.0f, 1.0f);
    const float y = replay.Range(-2.0f, 2.0f);
    const float z = replay.Range(-3.0f, 3.0f);
    EXPECT_EQ(moved, glm::vec3(10 + x, 20 + y, 30 + z));
    EXPECT_LE(std::abs(moved.y - 20.0f), 2.0f);

    // Zero extents must return the input unchanged, the negative component included.
    EXPECT_EQ(VectorExtensions::AddRandomInRange({1, -2, 3}, glm::vec3(0.0f)), glm::vec3(1, -2, 3));
}

TEST(CollectionExtensionsTest, ForEachWalksInOrderAndPassesAFailureOn) {
    const std::list<int> values{3, 1, 2};
    std::vector<int> seen;
    CollectionExtensions::ForEach(values, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));

    seen.clear();
    EXPECT_THROW(CollectionExtensions::ForEach(values,
                                               [&](int v) {
                                                   seen.push_back(v);
                                                   if (v == 1) {
                                                       throw std::runtime_error("stop");
                                                   }
                                               }),
                 std::runtime_error);
    // The failing element 1 was visited and the 2 behind it was not: the exception leaves the walk
    // at once.
    EXPECT_EQ(seen, (std::vector<int>{3, 1}));
}

TEST(CollectionExtensionsTest, RandomElementUsingTakesTheIndexFromTheCallersGenerator) {
    const std::vector<std::string> names{"a", "b", "c", "d", "e"};
    std::mt19937 generator(7);
    // Starts from the same seed and is advanced once per round, so it stays in step only while the
    // helper makes the same draw from the caller's generator.
    std::mt19937 replay(7);
    for (int i = 0; i < 20; ++i) {
        const std::string& picked = CollectionExtensions::RandomElementUsing(names, generator);
        // Both bounds are inclusive, hence 0 to 4 for five names.
        const auto index = std::uniform_int_distribution<std::ptrdiff_t>(0, 4)(replay);
        EXPECT_EQ(picked, names[static_cast<std::size_t>(index)]);
    }
    // The element itself is given, not a copy.
    const std::vector<int> one{9};
    // With one element the index can only be 0, so comparing addresses shows that a reference into
    // the caller's vector comes back.
    EXPECT_EQ(&CollectionExtensions::RandomElementUsing(one, generator), &one[0]);
}

TEST(CollectionExtensionsTest, RandomElementOfAnEmptySequenceIsOutOfRange) {
    const std::vector<int> empty;
    std::mt19937 generator(1);
    EXPECT_THROW(CollectionExtensions::RandomElementUsing(empty, generator), std::out_of_range);
    EXPECT_THROW(CollectionExtensions::RandomElement(empty), std::out_of_range);
}

TEST(CollectionExtensionsTest, RandomElementCallsInQuickSuccessionDoNotRepeatEachOther) {
    // Generators seeded from the clock would give the same element again and again.
    std::vector<int> wide(1 << 22);
    // Value equals index, so distinct values below mean distinct positions. With 4,194,304
    // elements, four independent picks contain a repeat only about once in 700,000 runs.
    std::iota(wide.begin(), wide.end(), 0);
    std::set<int> picks;
    for (int i = 0; i < 4; ++i) {
        picks.insert(CollectionExtensions::RandomElement(wide));
    }
    EXPECT_EQ(picks.size(), 4u);
}

using EngineObjectExtensionsTest = TestSupport::RuntimeFixture;

TEST_F(EngineObjectExtensionsTest, IsAliveOnlyForEngineObjectsThatStillExist) {
    // A type without virtual functions cannot be the source of a dynamic_cast to a derived class,
    // and the polymorphic type below can. Both must compile as arguments and count as not alive.
    struct Plain {
        int Value = 0;
    };
    struct PolymorphicPlain {
        virtual ~PolymorphicPlain() = default;
    };
    auto& object = scene->CreateObject("Alive");
    auto& marker = object.AddComponent<Marker>();
    Engine::Ref<Marker> ref(marker);
    Engine::Ref<Engine::SceneObject> objectRef(object);
    Plain plain;
    PolymorphicPlain polymorphic;

    EXPECT_TRUE(EngineObjectExtensions::IsAlive(&marker));
    EXPECT_TRUE(EngineObjectExtensions::IsAlive(ref));
    EXPECT_TRUE(EngineObjectExtensions::IsAlive(object));
    EXPECT_FALSE(EngineObjectExtensions::IsAlive(nullptr));
    // A typed null pointer is a different argument type from the bare nullptr above, so it is
    // checked separately.
    EXPECT_FALSE(EngineObjectExtensions::IsAlive(static_cast<Marker*>(nullptr)));
    EXPECT_FALSE(EngineObjectExtensions::IsAlive(Engine::Ref<Marker>()));
    EXPECT_FALSE(EngineObjectExtensions::IsAlive(plain));
    EXPECT_FALSE(EngineObjectExtensions::IsAlive(&plain));
    EXPECT_FALSE(EngineObjectExtensions::IsAlive(polymorphic));
    EXPECT_FALSE(EngineObjectExtensions::IsAlive(42));

    // From here on only the references are asked. The raw marker and object must not be used after
    // the frame that carries out the destruction.
    Engine::Destroy(object);
    Frames(1);
    EXPECT_FALSE(EngineObjectExtensions::IsAlive(ref));
    EXPECT_FALSE(EngineObjectExtensions::IsAlive(objectRef));
}

using SceneObjectExtensionTest = TestSupport::RuntimeFixture;

TEST_F(SceneObjectExtensionTest, ParentNameHierarchyRunsFromTheRootWithATrailingSeparator) {
    auto& a = scene->CreateObject("A");
    auto& b = a.CreateChild("B");
    auto& c = b.CreateChild("C");
    // The object's own name is part of the result, so even a root without parents gives its name
    // and a separator.
    EXPECT_EQ(SceneObjectExtension::GetParentNameHierarchy(a), "A->");
    EXPECT_EQ(SceneObjectExtension::GetParentNameHierarchy(b), "A->B->");
    EXPECT_EQ(SceneObjectExtension::GetParentNameHierarchy(c), "A->B->C->");
}

TEST_F(SceneObjectExtensionTest, LayerAndTagReachTheWholeSubtreeWhenAsked) {
    auto& root = scene->CreateObject("Root");
    auto& child = root.CreateChild("Child");
    auto& grandChild = child.CreateChild("GrandChild");
    child.SetActive(false);  // inactive descendants are changed too
    auto& outside = scene->CreateObject("Outside");

    // No flag is passed here, and the whole subtree still follows; the tag calls below state their
    // choice explicitly.
    SceneObjectExtension::MoveToLayer(root, 9);
    EXPECT_EQ(root.Layer(), 9);
    EXPECT_EQ(child.Layer(), 9);
    EXPECT_EQ(grandChild.Layer(), 9);
    EXPECT_EQ(outside.Layer(), 0);
    EXPECT_TRUE(SceneObjectExtension::IsInLayerMask(grandChild, Engine::LayerMask::FromLayer(9)));
    EXPECT_FALSE(SceneObjectExtension::IsInLayerMask(grandChild, Engine::LayerMask::FromLayer(8)));
    // The mask 0b1 has only bit 0 set, which is layer 0, the one the untouched object is on.
    EXPECT_TRUE(SceneObjectExtension::IsInLayerMask(outside, Engine::LayerMask(0b1)));

    SceneObjectExtension::MoveToTag(root, "Enemy", false);
    EXPECT_EQ(root.Tag(), "Enemy");
    // With false only the object itself is tagged; the child keeps the default tag.
    EXPECT_EQ(child.Tag(), Engine::SceneObject::kUntagged);
    SceneObjectExtension::MoveToTag(root, "Player", true);
    EXPECT_EQ(root.Tag(), "Player");
    EXPECT_EQ(child.Tag(), "Player");
    EXPECT_EQ(grandChild.Tag(), "Player");
    EXPECT_EQ(outside.Tag(), Engine::SceneObject::kUntagged);
}

TEST_F(SceneObjectExtensionTest, GetOrAddFindsOrAddsOnTheObjectItself) {
    auto& root = scene->CreateObject("Root");
    auto& activeChild = root.CreateChild("Active");
    auto& inactiveChild = root.CreateChild("Inactive");
    inactiveChild.SetActive(false);
    // The only Other in the tree so far, placed under an inactive child so that a search which
    // ignored activity would return it.
    auto& hidden = inactiveChild.AddComponent<Other>();

    EXPECT_FALSE(SceneObjectExtension::HasComponent<Marker>(root));
    Marker& added = SceneObjectExtension::GetOrAddComponent<Marker>(root);
    EXPECT_TRUE(SceneObjectExtension::HasComponent<Marker>(root));
    // The second call must return the first call's component rather than add another.
    EXPECT_EQ(&SceneObjectExtension::GetOrAddComponent<Marker>(root), &added);
    EXPECT_EQ(root.GetComponents<Marker>().size(), 1u);

    // The search covers active descendants only; otherwise the new component goes on the object itself.
    Other& onRoot = SceneObjectExtension::GetInChildrenOrAddComponent<Other>(root);
    EXPECT_NE(&onRoot, &hidden);
    EXPECT_EQ(&onRoot.GetSceneObject(), &root);

    // A second Marker below root gives the last lookup of this test a choice between the object's
    // own component and a descendant's.
    auto& deep = activeChild.AddComponent<Marker>();
    // This object has no Marker of its own, so the search has to go down to the child to find one.
    auto& fresh = scene->CreateObject("Fresh");
    auto& freshChild = fresh.CreateChild("Child");
    auto& inChild = freshChild.AddComponent<Marker>();
    EXPECT_EQ(&SceneObjectExtension::GetInChildrenOrAddComponent<Marker>(fresh), &inChild);
    EXPECT_EQ(&SceneObjectExtension::GetInChildrenOrAddComponent<Marker>(root), &added);  // the object first
    (void)deep;
}

using BehaviourExtensionsTest = TestSupport::RuntimeFixture;

TEST_F(BehaviourExtensionsTest, GetOrAddComponentWorksOnTheComponentsObject) {
    auto& object = scene->CreateObject("O");
    auto& marker = object.AddComponent<Marker>();
    BehaviourExtensions::GetOrAddComponent<Other>(marker);
    // Repeated on purpose: the first call adds the component and the second finds it, so the count
    // stays at one.
    BehaviourExtensions::GetOrAddComponent<Other>(marker);
    EXPECT_EQ(object.GetComponents<Other>().size(), 1u);

    Marker* found = nullptr;
    // Reports true for a component that was found as well as for one that had to be added, as with
    // Third below.
    EXPECT_TRUE(BehaviourExtensions::TryGetOrAddComponent<Marker>(marker, found));
    EXPECT_EQ(found, &marker);
    // Local to this test, so the object cannot already carry one and the call has to add it.
    class Third : public Engine::Behaviour {};
    Third* third = nullptr;
    EXPECT_TRUE(BehaviourExtensions::TryGetOrAddComponent<Third>(marker, third));
    EXPECT_EQ(third, object.GetComponent<Third>());
}

TEST_F(BehaviourExtensionsTest, InvokeAtTimeRunsAfterTheScaledDelay) {
    auto& object = scene->CreateObject("O");
    auto& owner = object.AddComponent<Marker>();
    // At half speed a 0.01 s frame adds 0.005 s of game time, so the delay of 0.5 s takes about
    // 100 frames.
    runtime.GetTime().SetTimeScale(0.5f);
    // Negative means the action has not run, as game time does not go below zero.
    double ranAt = -1.0;
    auto handle =
        BehaviourExtensions::InvokeAtTime(owner, 0.5f, [&] { ranAt = runtime.GetTime().TimeSinceStart(); });
    EXPECT_TRUE(handle.IsRunning());
    Frames(99, 0.01f);  // 0.495 s of game time
    EXPECT_LT(ranAt, 0.0);
    // Two frames bring game time to about 0.505 s. The bounds below allow for accumulated rounding
    // and for at most one frame of lateness.
    Frames(2, 0.01f);
    EXPECT_GE(ranAt, 0.5 - 1e-6);
    EXPECT_LT(ranAt, 0.5 + 0.01);
    EXPECT_FALSE(handle.IsRunning());

    // Without an action the routine only waits.
    auto empty = BehaviourExtensions::InvokeAtTime(owner, 0.0f, nullptr);
    Frames(1);
    EXPECT_FALSE(empty.IsRunning());
}

TEST_F(BehaviourExtensionsTest, InvokeAtTimeNeverRunsOnceItsOwnerIsDeactivatedOrItIsStopped) {
    auto& object = scene->CreateObject("O");
    auto& owner = object.AddComponent<Marker>();
    int runs = 0;
    auto deactivated = BehaviourExtensions::InvokeAtTime(owner, 0.1f, [&] { ++runs; });
    // Only 0.06 s of the 0.1 s have passed, so the action is still pending when the object is
    // switched off.
    Frames(3, 0.02f);
    object.SetActive(false);
    // Switching the object on again must not revive the routine: the ten frames that follow add
    // 0.2 s, more than the rest of the delay, and nothing runs.
    object.SetActive(true);
    Frames(10, 0.02f);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(deactivated.IsRunning());

    auto stopped = BehaviourExtensions::InvokeAtTime(owner, 0.1f, [&] { ++runs; });
    stopped.Stop();
    Frames(10, 0.02f);
    EXPECT_EQ(runs, 0);
}

TEST_F(BehaviourExtensionsTest, InvokeAtConditionTestsAtOnceThenEachFrameAndEndsAFrameAfterTheAction) {
    auto& object = scene->CreateObject("O");
    auto& owner = object.AddComponent<Marker>();

    int runs = 0;
    auto atOnce = BehaviourExtensions::InvokeAtCondition(
        owner, [] { return true; }, [&] { ++runs; });
    EXPECT_EQ(runs, 1);  // during the call that starts it
    EXPECT_TRUE(atOnce.IsRunning());
    Frames(1);
    EXPECT_FALSE(atOnce.IsRunning());

    // Counts how often the condition is evaluated: once in the starting call and once in each of
    // the next three frames makes 4. The frame in which it holds makes 5, and the closing frame
    // adds none.
    int tests = 0;
    bool open = false;
    std::int64_t ranInFrame = -1;
    auto later = BehaviourExtensions::InvokeAtCondition(
        owner,
        [&] {
            ++tests;
            return open;
        },
        [&] { ranInFrame = runtime.GetTime().FrameCount(); });
    EXPECT_EQ(tests, 1);
    Frames(3);
    EXPECT_EQ(tests, 4);
    open = true;
    Frames(1);
    EXPECT_EQ(ranInFrame, runtime.GetTime().FrameCount());
    // The action has run, but the routine counts as running until the next frame, just as in the
    // immediate case above.
    EXPECT_TRUE(later.IsRunning());
    Frames(1);
    EXPECT_FALSE(later.IsRunning());
    EXPECT_EQ(tests, 5);

    // A missing condition is refused in the call itself, without waiting for a frame.
    EXPECT_THROW(BehaviourExtensions::InvokeAtCondition(owner, nullptr, [] {}), std::invalid_argument);
}

TEST_F(BehaviourExtensionsTest, InvokeAtConditionThatNeverHoldsLivesAsLongAsItsOwner) {
    auto& object = scene->CreateObject("O");
    auto& owner = object.AddComponent<Marker>();
    bool ran = false;
    auto handle = BehaviourExtensions::InvokeAtCondition(
        owner, [] { return false; }, [&] { ran = true; });
    Frames(30);
    EXPECT_TRUE(handle.IsRunning());
    // Destroying the owner's object is what ends this routine, since its condition stays false;
    // the action must not run on the way out.
    Engine::Destroy(object);
    Frames(1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(ran);
}

}  // namespace
