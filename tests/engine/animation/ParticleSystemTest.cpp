/*
 * Runs the particle system as a component in a scene, where activation starts it and each frame
 * emits and ages its particles. The Burst helper configures a one-second, non-looping effect, and
 * the tests then advance frames and read the particles back. They cover the life of a play from
 * start to last particle, editing live particles, the space positions are kept in, and how Stop,
 * Play and activation affect parent and child.
 */
#include "engine/animation/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "tests/support/RuntimeFixture.h"

namespace Engine {
namespace {

class ParticleSystemTest : public TestSupport::RuntimeFixture {
protected:
    // A burst of `count` particles flying along +Z at 1 unit per second, for one second.
    ParticleSystem& Burst(SceneObject& object, int count) {
        // Adding the component to an active object already starts it playing, before the settings
        // below are written. They still take effect, because the first emission happens only when
        // a frame runs.
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        ParticleMainModule& main = system.Main();
        main.Duration = 1.0f;
        main.Loop = false;
        main.StartLifetime = 1.0f;
        main.StartSpeed = 1.0f;
        main.StartColor = Color(1.0f, 0.5f, 0.0f, 1.0f);
        system.Emission().RateOverTime = 0.0f;
        system.Emission().Bursts = {{0.0f, count}};
        system.Shape().Enabled = false;
        return system;
    }
};

TEST_F(ParticleSystemTest, PlaysWhenActivatedAndStopsPlayingOnceItsLastParticleDied) {
    SceneObject& effect = scene->CreateObject("Hit");
    ParticleSystem& system = Burst(effect, 4);
    EXPECT_TRUE(system.IsPlaying()) << "played on activation";
    Frames(1, 0.1f);
    ASSERT_EQ(system.ParticleCount(), 4);
    Particle out[4];
    system.GetParticles(out);
    // The half green channel, 0.5 of 255, is 127.5 and rounds up to 128.
    EXPECT_EQ(out[0].Color, (Color32{255, 128, 0, 255}));
    EXPECT_EQ(out[0].Size, glm::vec3(1.0f));
    // Particles do not age in the frame that emits them, so ten frames in all leave them at 0.9 s
    // of their one second. Two more frames take them past the end without depending on how ten
    // steps of 0.1 round.
    Frames(9, 0.1f);
    EXPECT_TRUE(system.IsPlaying());
    Frames(2, 0.1f);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());

    // Playing again starts the time over, so the burst at 0 is due once more although looping is
    // off.
    system.Play();
    EXPECT_TRUE(system.IsPlaying());
    Frames(1, 0.1f);
    EXPECT_EQ(system.ParticleCount(), 4) << "a new play bursts again";
}

TEST_F(ParticleSystemTest, LiveParticlesGoOutToTheCallersArrayAndBackWithACountAndZeroLifetimeKillsOne) {
    SceneObject& effect = scene->CreateObject("Coins");
    ParticleSystem& system = Burst(effect, 3);
    Frames(1, 0.1f);
    // Sized to the system's maximum, so the copy cannot be cut short by the array.
    std::vector<Particle> particles(system.Main().MaxParticles);
    const int alive = system.GetParticles(particles);
    ASSERT_EQ(alive, 3);
    EXPECT_FLOAT_EQ(particles[0].StartLifetime, 1.0f);
    EXPECT_FLOAT_EQ(particles[0].RemainingLifetime, 1.0f);
    particles[0].RemainingLifetime = 0.0f;
    particles[1].Position = {5.0f, 0.0f, 0.0f};
    particles[1].Velocity = {0.0f, 2.0f, 0.0f};
    system.SetParticles(particles, alive);
    // The dead particle is gone right after the write-back, so the edited second one now sits at
    // index 0.
    ASSERT_EQ(system.ParticleCount(), 2);

    Frames(1, 0.1f);
    std::vector<Particle> after(8);
    ASSERT_EQ(system.GetParticles(after), 2);
    EXPECT_NEAR(after[0].Position.x, 5.0f, 1e-5f);
    EXPECT_NEAR(after[0].Position.y, 0.2f, 1e-5f) << "moved by the velocity written back";
    EXPECT_FLOAT_EQ(after[0].RemainingLifetime, 0.9f);
}

TEST_F(ParticleSystemTest, TheSimulationSpaceDecidesWhetherParticlesFollowTheSystem) {
    SceneObject& anchor = scene->CreateObject("Anchor");
    anchor.GetTransform().SetPosition({0.0f, 0.0f, 100.0f});
    // Expected positions are in the simulation space, not always in world space: with the anchor
    // at z = 100, a particle at world (10, 0, 0) reads (10, 0, -100). Custom without a transform
    // gives the same result as Local.
    struct Case {
        ParticleSimulationSpace Space;
        bool WithCustom;
        glm::vec3 Expected;
    };
    // Emitted at the origin of an object at (10, 0, 0), which then moves to (20, 0, 0).
    const Case cases[] = {
        {ParticleSimulationSpace::Local, false, {0.0f, 0.0f, 0.0f}},
        {ParticleSimulationSpace::World, false, {10.0f, 0.0f, 0.0f}},
        {ParticleSimulationSpace::Custom, true, {10.0f, 0.0f, -100.0f}},
        {ParticleSimulationSpace::Custom, false, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SceneObject& effect = scene->CreateObject("Effect");
        effect.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        ParticleSystem& system = Burst(effect, 1);
        // With no speed the particle stays where it was emitted, so any difference in position
        // comes from the space alone.
        system.Main().StartSpeed = 0.0f;
        system.Main().SimulationSpace = c.Space;
        if (c.WithCustom) {
            system.Main().CustomSimulationSpace = anchor.GetTransform();
        }
        // The system began playing on creation, so this restarts it after its space has been
        // chosen and before anything is emitted.
        system.Stop();
        system.Play();
        Frames(1, 0.1f);
        effect.GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
        Frames(1, 0.1f);
        Particle p;
        ASSERT_EQ(system.GetParticles(std::span(&p, 1)), 1);
        EXPECT_NEAR(p.Position.x, c.Expected.x, 1e-4f) << static_cast<int>(c.Space) << " " << c.WithCustom;
        EXPECT_NEAR(p.Position.z, c.Expected.z, 1e-4f) << static_cast<int>(c.Space) << " " << c.WithCustom;
        // Removes this case's effect so that the next one starts without it.
        Destroy(effect);
    }
}

TEST_F(ParticleSystemTest, StopKeepsTheParticlesDeactivationClearsThemAndPlayReachesChildren) {
    SceneObject& effect = scene->CreateObject("Effect");
    ParticleSystem& system = Burst(effect, 2);
    system.Main().Loop = true;
    system.Emission().RateOverTime = 10.0f;
    SceneObject& spark = effect.CreateChild("Spark");
    ParticleSystem& child = Burst(spark, 1);
    // Turning this off does not stop the play that began when the component was added, hence the
    // Stop that follows. It matters at the end, where reactivating the parent must leave the child
    // silent.
    child.Main().PlayOnAwake = false;
    child.Stop();
    Frames(1, 0.1f);
    // The burst gives 2 and the rate adds 10 per second for 0.1 s, which is 1 more.
    EXPECT_EQ(system.ParticleCount(), 3);
    EXPECT_EQ(child.ParticleCount(), 0);

    system.Stop();
    // After Stop this is false at once even with live particles, whereas an effect that runs out
    // by itself counts as playing until the last one dies.
    EXPECT_FALSE(system.IsPlaying());
    Frames(1, 0.1f);
    EXPECT_EQ(system.ParticleCount(), 3) << "no new ones, the old ones live on";

    // Called on the parent only; the child starts with it, even with its play on awake turned off.
    system.Play();
    EXPECT_TRUE(child.IsPlaying());
    Frames(1, 0.1f);
    EXPECT_EQ(child.ParticleCount(), 1);

    effect.SetActive(false);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
    effect.SetActive(true);
    EXPECT_TRUE(system.IsPlaying()) << "plays on activation again";
    EXPECT_FALSE(child.IsPlaying());
}

}  // namespace
}  // namespace Engine
