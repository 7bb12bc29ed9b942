/*
 * Drives the particle simulation directly, without a scene or runtime, so time moves only by the
 * steps passed in. TakeEmissionCount says how many particles a step owes, Emit creates them, Age
 * moves and expires them, and GetParticles and SetParticles copy them out and back. Each
 * simulation is seeded through Restart before use, which makes its random placement repeatable.
 */
#include "engine/animation/ParticleSimulation.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {
namespace {

const glm::mat4 kIdentity(1.0f);

// Both lifetimes start equal because Age counts down only the remaining one. Position and velocity
// are left alone here, since Emit takes them from the shape, the speed and the placement matrix.
Particle Prototype(float lifetime) {
    Particle p;
    p.StartLifetime = lifetime;
    p.RemainingLifetime = lifetime;
    p.Color = {10, 20, 30, 255};
    p.Size = glm::vec3(2.0f);
    return p;
}

// At 10 per second a 0.25 s step owes 2.5 particles: the first gives 2 and carries 0.5, the second
// gives 3, and so on. A burst belongs to the step that starts at its time: the one at 0.5 comes in
// the third step (0.5 to 0.75), not in the second, which ends there.
TEST(ParticleSimulation, TheRateCarriesFractionsAndBurstsComeOncePerCycle) {
    ParticleSimulation sim;
    sim.Restart(7);
    EmissionModule emission;
    emission.RateOverTime = 10.0f;
    emission.Bursts = {{0.0f, 5}, {0.5f, 3}};
    std::vector<int> counts;
    for (int i = 0; i < 8; ++i) {
        counts.push_back(sim.TakeEmissionCount(0.25f, emission, 1.0f, true));
    }
    // 2.5 per step by rate, the bursts at 0 and 0.5 of every one-second cycle.
    EXPECT_EQ(counts, (std::vector<int>{2 + 5, 3, 2 + 3, 3, 2 + 5, 3, 2 + 3, 3}));
    EXPECT_FALSE(sim.EmissionFinished());
}

TEST(ParticleSimulation, EmissionWithoutLoopingEndsWithTheDuration) {
    ParticleSimulation sim;
    sim.Restart(7);
    EmissionModule emission;
    emission.RateOverTime = 4.0f;
    emission.Bursts = {{1.0f, 2}};
    // 4 per second over 0.6 s is 2.4, so 2 come out and 0.4 is carried. The next call adds 0.4 s
    // at 4 per second, 1.6, which makes exactly 2 more besides the burst.
    EXPECT_EQ(sim.TakeEmissionCount(0.6f, emission, 1.0f, false), 2);
    EXPECT_FALSE(sim.EmissionFinished());
    // Only the 0.4 s up to the duration count for the rate; the burst at the very end still comes.
    EXPECT_EQ(sim.TakeEmissionCount(0.6f, emission, 1.0f, false), 2 + 2);
    EXPECT_TRUE(sim.EmissionFinished());
    EXPECT_EQ(sim.TakeEmissionCount(0.6f, emission, 1.0f, false), 0);

    // A duration of 0 gives its bursts at 0 and ends at once.
    sim.Restart(7);
    emission.Bursts = {{0.0f, 6}};
    // Looping is on here, yet a cycle without length cannot repeat, so emission still finishes.
    EXPECT_EQ(sim.TakeEmissionCount(0.02f, emission, 0.0f, true), 6);
    EXPECT_TRUE(sim.EmissionFinished());
}

TEST(ParticleSimulation, EmittedParticlesNeverExceedTheMaximumAndDieWhenTheirLifetimeEnds) {
    ParticleSimulation sim;
    sim.Restart(1);
    ShapeModule shape;
    shape.Enabled = false;
    // The last argument caps the live total, not the one call: 3 of 5 fit under a cap of 3, then
    // only 1 more under a cap of 4.
    EXPECT_EQ(sim.Emit(5, Prototype(1.0f), 2.0f, shape, kIdentity, 3), 3);
    EXPECT_EQ(sim.Emit(5, Prototype(0.5f), 2.0f, shape, kIdentity, 4), 1);
    ASSERT_EQ(sim.ParticleCount(), 4);

    // The steps are binary fractions, so positions and lifetimes come out exact and can be
    // compared with plain equality: speed 2 for 0.25 s gives 0.5.
    sim.Age(0.25f);
    Particle out[4];
    ASSERT_EQ(sim.GetParticles(out), 4);
    // Without a shape: from the origin along +Z at the start speed.
    EXPECT_EQ(out[0].Position, glm::vec3(0.0f, 0.0f, 0.5f));
    EXPECT_EQ(out[0].TotalVelocity(), glm::vec3(0.0f, 0.0f, 2.0f));
    EXPECT_FLOAT_EQ(out[0].RemainingLifetime, 0.75f);
    EXPECT_EQ(out[0].Color, (Color32{10, 20, 30, 255}));
    EXPECT_EQ(out[0].Size, glm::vec3(2.0f));

    // The fourth particle reaches exactly zero here, which already counts as dead.
    sim.Age(0.25f);
    EXPECT_EQ(sim.ParticleCount(), 3) << "the half-second particle is gone";
    sim.Age(0.5f);
    EXPECT_EQ(sim.ParticleCount(), 0);
}

TEST(ParticleSimulation, ParticlesCopiedOutAndWrittenBackKeepTheirOrderAndOneWithoutLifetimeDies) {
    ParticleSimulation sim;
    sim.Restart(3);
    ShapeModule shape;
    shape.ShapeType = ParticleShapeType::Sphere;
    sim.Emit(5, Prototype(2.0f), 1.0f, shape, kIdentity, 10);

    Particle few[3];
    EXPECT_EQ(sim.GetParticles(few), 3) << "only as many as the caller's array holds";

    std::vector<Particle> all(10);
    const int n = sim.GetParticles(all);
    ASSERT_EQ(n, 5);
    const std::vector<Particle> before(all.begin(), all.begin() + n);
    all[0].Position = {7.0f, 8.0f, 9.0f};
    all[0].Rotation = 45.0f;
    // Zero lifetime takes effect during the write-back itself, without an Age call. The later
    // particles close the gap, so before[3] is expected at index 2.
    all[2].RemainingLifetime = 0.0f;
    sim.SetParticles(all, n, 10);

    std::vector<Particle> after(10);
    ASSERT_EQ(sim.GetParticles(after), 4);
    EXPECT_EQ(after[0].Position, glm::vec3(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(after[0].Rotation, 45.0f);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], before[3]);
    EXPECT_EQ(after[3], before[4]);

    // Writing back fewer than were live drops the rest.
    sim.SetParticles(after, 2, 10);
    EXPECT_EQ(sim.ParticleCount(), 2);
}

TEST(ParticleSimulation, ShapesPlaceParticlesAndThePlacementTakesThemIntoSimulationSpace) {
    ParticleSimulation sim;
    sim.Restart(11);
    ShapeModule sphere;
    sphere.ShapeType = ParticleShapeType::Sphere;
    sphere.Radius = 2.0f;
    // The placement matrix shifts positions by 10 along X, so the checks subtract that centre
    // before measuring against the radius.
    const glm::mat4 world = glm::translate(kIdentity, glm::vec3(10.0f, 0.0f, 0.0f));
    sim.Emit(50, Prototype(1.0f), 3.0f, sphere, world, 100);
    std::vector<Particle> out(100);
    const int n = sim.GetParticles(out);
    ASSERT_EQ(n, 50);
    for (int i = 0; i < n; ++i) {
        const glm::vec3 fromCentre = out[i].Position - glm::vec3(10.0f, 0.0f, 0.0f);
        EXPECT_LE(glm::length(fromCentre), 2.0f + 1e-4f);
        EXPECT_NEAR(glm::length(out[i].Velocity), 3.0f, 1e-4f);
        // A dot product that is not negative means the velocity points outward; the tolerance
        // covers particles very near the centre.
        EXPECT_GE(glm::dot(fromCentre, out[i].Velocity), -1e-4f) << "moves away from the centre";
    }

    // A flat box: scale (4, 2, 0) turned 90 degrees about Z spans 2 along X and 4 along Y.
    sim.Clear();
    ShapeModule box;
    box.ShapeType = ParticleShapeType::Box;
    box.Scale = {4.0f, 2.0f, 0.0f};
    box.Rotation = {0.0f, 0.0f, 90.0f};
    sim.Emit(50, Prototype(1.0f), 1.0f, box, kIdentity, 100);
    ASSERT_EQ(sim.GetParticles(out), 50);
    for (int i = 0; i < 50; ++i) {
        // Scale is the full size, so the bounds are halves: after the turn, 2 along X allows 1 to
        // either side, and 4 along Y allows 2.
        EXPECT_LE(std::abs(out[i].Position.x), 1.0f + 1e-4f);
        EXPECT_LE(std::abs(out[i].Position.y), 2.0f + 1e-4f);
        EXPECT_NEAR(out[i].Position.z, 0.0f, 1e-4f);
    }
}

TEST(ParticleSimulation, TheSameSeedGivesTheSameParticles) {
    ShapeModule cone;
    // Every call builds its own simulation, so equal results can come only from the seed and not
    // from state left by an earlier run.
    auto emit = [&](std::uint32_t seed) {
        ParticleSimulation sim;
        sim.Restart(seed);
        sim.Emit(20, Prototype(1.0f), 1.0f, cone, kIdentity, 20);
        std::vector<Particle> out(20);
        sim.GetParticles(out);
        return out;
    };
    EXPECT_EQ(emit(5), emit(5));
    EXPECT_NE(emit(5), emit(6));
}

}  // namespace
}  // namespace Engine
