/*
 * Checks that the generator turns random points into points on a baked navigation mesh and gives
 * zero when ten candidates find none. Most tests build floors from boxes, bake them and compare
 * the result with a replay, in which a second random generator with the same seed repeats the
 * draws. The runtime's generator must therefore be seeded right before the call under test, or the
 * replay no longer matches. Other tests cover creation through the container, a surface without
 * data and the bounds helper by itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/di/DiContainer.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavMeshWorld.h"
#include "game/foundation/extensions/BoundsExtensions.h"
#include "game/foundation/random/NavMeshRandomPositionGenerator.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Kelvadon::Utils::Extensions::BoundsExtensions;
using Kelvadon::Utils::RandomPositionGenerators::NavMeshRandomPositionGenerator;

class NavMeshRandomPositionGeneratorTest : public TestSupport::RuntimeFixture {
protected:
    // A source box spanning [min, max] in world space, under the level.
    void AddBox(const std::string& name, const glm::vec3& min, const glm::vec3& max) {
        // The object goes to the midpoint and the size is the difference: y from -0.2 to 0 gives a
        // centre of -0.1 and a height of 0.2. Setting the local position places the box in world
        // space only because the level stays at the origin, unrotated and unscaled.
        Engine::SceneObject& box = level.CreateChild(name);
        box.GetTransform().SetLocalPosition((min + max) * 0.5f);
        box.AddComponent<Engine::NavMeshSource>().SetSize(max - min);
    }

    // The bake happens when the component is added, from the boxes present by then, so every
    // AddBox call has to come first. A missing result is recorded as a failure, but the surface is
    // still returned.
    Engine::NavMeshSurface& Bake() {
        Engine::NavMeshSurface& surface = level.AddComponent<Engine::NavMeshSurface>();
        EXPECT_NE(surface.Data(), nullptr);
        return surface;
    }

    // What the generator must give for the seed: the nearest mesh point of the first of ten candidates within
    // one unit of the mesh, or zero. Also tells how many candidates that took.
    glm::vec3 Expected(std::uint32_t seed, const Engine::Bounds& bounds, int& candidates) {
        Engine::Random replay(seed);
        for (candidates = 1; candidates <= 10; ++candidates) {
            // x must be drawn before z, as the generator does, or the same seed leads to other
            // points.
            const float x = replay.Range(bounds.Min().x, bounds.Max().x);
            const float z = replay.Range(bounds.Min().z, bounds.Max().z);
            Engine::NavMeshHit hit;
            if (Engine::NavMeshWorld::Of(runtime).SamplePosition({x, 0.0f, z}, 1.0f, hit)) {
                return hit.Position;
            }
        }
        // A loop that runs out leaves the counter at 11, so it is set back to the ten candidates
        // really tried.
        candidates = 10;
        return glm::vec3(0.0f);
    }

    // The number of values drawn from the runtime's generator since it was seeded with `seed`.
    int DrawsSince(std::uint32_t seed) {
        // Takes one value itself and so moves the runtime's generator on: call it once per
        // seeding, after the code under test. The value is then looked up in a fresh sequence. If
        // two values had been drawn, this one is the third, which matches after two misses, and 2
        // is returned. The result -1 means no match among the first 1000 values.
        const std::uint32_t next = runtime.GetRandom().NextUInt();
        Engine::Random replay(seed);
        for (int draws = 0; draws < 1000; ++draws) {
            if (replay.NextUInt() == next) {
                return draws;
            }
        }
        return -1;
    }

    // Parent of the boxes and of the surface, made anew for each test in the base fixture's scene.
    Engine::SceneObject& level = scene->CreateObject("Level");
};

TEST_F(NavMeshRandomPositionGeneratorTest, AFlatFloorAtHeightZeroSucceedsAtTheFirstCandidate) {
    AddBox("Floor", {-10.0f, -0.2f, -10.0f}, {10.0f, 0.0f, 10.0f});
    NavMeshRandomPositionGenerator generator(Bake());
    const Engine::Bounds bounds = generator.AreaBounds();
    EXPECT_NEAR(bounds.Min().x, -10.0f, 1e-4f);
    EXPECT_NEAR(bounds.Max().z, 10.0f, 1e-4f);

    // The walkable area ends slightly inside the floor's rim, but a candidate at the rim still has
    // mesh within the reach of one unit, so no seed needs a second try.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        runtime.GetRandom().SetSeed(seed);
        const glm::vec3 position = generator.GetRandomPosition();
        int candidates = 0;
        EXPECT_EQ(position, Expected(seed, bounds, candidates)) << seed;
        EXPECT_EQ(candidates, 1) << seed;
        EXPECT_EQ(DrawsSince(seed), 2) << "x and z of one candidate";
        Engine::NavMeshHit hit;
        // The much smaller reach of 0.05 shows that the result lies on the mesh itself and not
        // just somewhere near it.
        EXPECT_TRUE(Engine::NavMeshWorld::Of(runtime).SamplePosition(position, 0.05f, hit)) << seed;
    }
}

TEST_F(NavMeshRandomPositionGeneratorTest, ACandidateInAHoleNearItsEdgeMovesToTheEdge) {
    // A floor with a 1.6 x 1.6 hole in the middle; the walkable edge lies a little further out (agent
    // radius).
    AddBox("West", {-6.0f, -0.2f, -6.0f}, {-0.8f, 0.0f, 6.0f});
    // West and East run the full depth, while South and North fill only the strip from x = -0.8 to
    // 0.8. That leaves the square between -0.8 and 0.8 on both axes open.
    AddBox("East", {0.8f, -0.2f, -6.0f}, {6.0f, 0.0f, 6.0f});
    AddBox("South", {-0.8f, -0.2f, -6.0f}, {0.8f, 0.0f, -0.8f});
    AddBox("North", {-0.8f, -0.2f, 0.8f}, {0.8f, 0.0f, 6.0f});
    NavMeshRandomPositionGenerator generator(Bake());
    const Engine::Bounds bounds = generator.AreaBounds();

    // Find a seed whose first candidate falls inside the hole.
    std::uint32_t seed = 0;
    // Keeps the point of the seed that was found: once seed is no longer 0 the loop ends before
    // drawing again. Seeds start at 1 because 0 stands for "none found". The limit of 0.6 keeps
    // the point clear of the floor, which begins at 0.8.
    glm::vec3 candidate{0.0f};
    for (std::uint32_t s = 1; s < 100000 && seed == 0; ++s) {
        Engine::Random replay(s);
        candidate.x = replay.Range(bounds.Min().x, bounds.Max().x);
        candidate.z = replay.Range(bounds.Min().z, bounds.Max().z);
        if (std::abs(candidate.x) < 0.6f && std::abs(candidate.z) < 0.6f) {
            seed = s;
        }
    }
    ASSERT_NE(seed, 0u);

    runtime.GetRandom().SetSeed(seed);
    const glm::vec3 position = generator.GetRandomPosition();
    int candidates = 0;
    EXPECT_EQ(position, Expected(seed, bounds, candidates));
    EXPECT_EQ(candidates, 1);
    EXPECT_NE(position, candidate);
    // One axis beyond 0.8 is enough to be outside the square: (0.9, 0.1) is outside, (0.7, 0.7) is
    // still inside.
    EXPECT_GT(std::max(std::abs(position.x), std::abs(position.z)), 0.8f) << "on the edge, outside the hole";
    EXPECT_LE(glm::distance(position, candidate), 1.0f);
}

TEST_F(NavMeshRandomPositionGeneratorTest, ASmallWalkablePartGivesAMeshPointOrExactlyZero) {
    // A 3 x 3 walkable patch at height 0 inside wide bounds set by a sunken slab far below.
    AddBox("Patch", {-1.5f, -0.2f, -1.5f}, {1.5f, 0.0f, 1.5f});
    // The slab stretches the bounds to about 80 x 80 but lies 20 units below the candidates, out
    // of reach. Only points on or within a unit of the patch count, roughly 5 x 5, which is less
    // than one candidate in a hundred. Over 60 seeds both outcomes are therefore expected.
    AddBox("Deep", {-40.0f, -20.2f, -40.0f}, {40.0f, -20.0f, 40.0f});
    NavMeshRandomPositionGenerator generator(Bake());
    const Engine::Bounds bounds = generator.AreaBounds();

    int zeros = 0;
    int hits = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        runtime.GetRandom().SetSeed(seed);
        const glm::vec3 position = generator.GetRandomPosition();
        int candidates = 0;
        EXPECT_EQ(position, Expected(seed, bounds, candidates)) << seed;
        // Each candidate costs two values, one for x and one for z: a hit on the third gives 6, a
        // complete miss 20.
        EXPECT_EQ(DrawsSince(seed), 2 * candidates) << seed;
        if (position == glm::vec3(0.0f)) {
            ++zeros;
            // Zero is also a possible point on the patch, so the count of ten confirms that this
            // is the fallback.
            EXPECT_EQ(candidates, 10);
        } else {
            ++hits;
            EXPECT_LE(std::abs(position.y), 0.1f);
        }
    }
    EXPECT_GT(zeros, 0);
    EXPECT_GT(hits, 0);
}

TEST_F(NavMeshRandomPositionGeneratorTest, AMeshFarFromHeightZeroIsNeverReached) {
    // The walkable top is at height 3, while candidates lie at height 0 and reach one unit. All
    // ten miss, wherever they fall in x and z, and use up 10 x 2 values.
    AddBox("Roof", {-5.0f, 2.8f, -5.0f}, {5.0f, 3.0f, 5.0f});
    NavMeshRandomPositionGenerator generator(Bake());
    runtime.GetRandom().SetSeed(5);
    EXPECT_EQ(generator.GetRandomPosition(), glm::vec3(0.0f));
    EXPECT_EQ(DrawsSince(5), 20) << "ten candidates";
}

TEST_F(NavMeshRandomPositionGeneratorTest, TheLevelsContainerMakesTheGeneratorForItsSurface) {
    AddBox("Floor", {-3.0f, -0.2f, -3.0f}, {3.0f, 0.0f, 3.0f});
    Engine::NavMeshSurface& surface = Bake();
    auto container = Engine::DiContainer::Create();
    // The baked surface is bound as an existing object for the container to pass to the generator
    // it builds. The generator is then resolved through its interface alone.
    container->BindInstance(surface);
    container->BindInterfacesTo<NavMeshRandomPositionGenerator>().AsSingle();
    container->Start();
    auto& generator =
        container->Resolve<Kelvadon::Utils::RandomPositionGenerators::IRandomPositionGenerator>();
    runtime.GetRandom().SetSeed(3);
    const glm::vec3 position = generator.GetRandomPosition();
    int candidates = 0;
    // The replay takes its limits from the surface's data, which ties the generator's area to the
    // source bounds of the surface that was bound.
    EXPECT_EQ(position, Expected(3, surface.Data()->SourceBounds(), candidates));
}

TEST_F(NavMeshRandomPositionGeneratorTest, ASurfaceWithoutBakedDataIsAUsageError) {
    Engine::NavMeshSurface& surface = level.AddComponent<Engine::NavMeshSurface>();  // nothing to bake
    ASSERT_EQ(surface.Data(), nullptr);
    // Building the generator without data is allowed. The error is expected from the request for a
    // position; a throw here would escape and fail the test.
    NavMeshRandomPositionGenerator generator(surface);
    EXPECT_THROW(generator.GetRandomPosition(), std::logic_error);
}

TEST_F(NavMeshRandomPositionGeneratorTest, GetRandomXZDrawsXThenZAtHeightZero) {
    struct Case {
        glm::vec3 Min, Max;
    };
    // The heights differ from zero on purpose: the first box spans y from 5 to 9, yet the point
    // must have y = 0. The flat boxes check that a range without width leaves the draw for the
    // other axis in step with the replay.
    const Case cases[] = {
        {{-2, 5, -3}, {4, 9, 7}},
        {{3, -1, -3}, {3, 1, 7}},  // zero width in x
        {{-2, 0, 6}, {4, 0, 6}},   // zero width in z
    };
    for (const Case& c : cases) {
        const Engine::Bounds bounds = Engine::Bounds::FromMinMax(c.Min, c.Max);
        runtime.GetRandom().SetSeed(11);
        Engine::Random replay(11);
        const float x = replay.Range(c.Min.x, c.Max.x);
        const float z = replay.Range(c.Min.z, c.Max.z);
        const glm::vec3 point = BoundsExtensions::GetRandomXZ(bounds);
        EXPECT_EQ(point, glm::vec3(x, 0.0f, z));
        // Equal ends must give that end exactly, without rounding: x is 3 in the second case.
        if (c.Min.x == c.Max.x) {
            EXPECT_EQ(point.x, c.Min.x);
        }
        if (c.Min.z == c.Max.z) {
            EXPECT_EQ(point.z, c.Min.z);
        }
    }
}

}  // namespace
