/*
 * Checks how particles become UI geometry and how an attractor pulls them to a target. The first
 * fixture hands particles straight to a system that never emits, rebuilds the graphic by hand and
 * reads corners, colours and texture coordinates from the mesh, so no frame has to pass. The
 * second instantiates a template from test content, sets particles the same way and advances
 * single frames, then reads the survivors and the target's arrival count. In both, the particles
 * given replace those of the step before, so each step starts from known ages and places.
 */
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/animation/Material.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/loop/GameComposition.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/interface/particles/UIParticleAttractor.h"
#include "game/interface/particles/UIParticleSystem.h"
#include "tests/support/RuntimeFixture.h"

namespace Kelvadon::Misc::UIParticles {
namespace {

// A particle of the given place, age and look.
Engine::Particle Make(glm::vec3 position, float startLifetime, float remaining,
                      glm::vec3 size = glm::vec3(1.0f), float rotation = 0.0f,
                      glm::vec3 velocity = glm::vec3(0.0f)) {
    Engine::Particle particle;
    particle.Position = position;
    particle.Velocity = velocity;
    particle.Rotation = rotation;
    // Age is start lifetime minus remaining lifetime: 1.0 and 0.7 give a particle 0.3 s old. The
    // tests choose sheet frames, sort order and delays through this difference.
    particle.StartLifetime = startLifetime;
    particle.RemainingLifetime = remaining;
    particle.Size = size;
    return particle;
}

// Compares each axis on its own with a tolerance of 1e-4. The text tells the calls apart, since a
// failure is reported at these shared lines.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A particle system that neither emits nor plays, with a UIParticleSystem drawing the particles it is given.
class UIParticleSystemTest : public TestSupport::RuntimeFixture {
protected:
    // The object stays inactive until the system is set up and the renderer has its material, so
    // that activating it at the end meets the finished set-up.
    UIParticleSystemTest() : object(scene->CreateObject("Particles")) {
        object.SetActive(false);
        system = &object.AddComponent<Engine::ParticleSystem>();
        system->Main().PlayOnAwake = false;
        // Room for the particles given by hand; no test here passes more than three at once.
        system->Main().MaxParticles = 8;
        system->Emission().Enabled = false;
        renderer = &object.AddComponent<Engine::ParticleSystemRenderer>();
        // Gives the renderer a material to lose: the null check after activation would prove
        // nothing if none had been set.
        renderer->SetSharedMaterial(&material);
        graphic = &object.AddComponent<UIParticleSystem>();
        object.SetActive(true);
    }

    // The mesh built for the particles given.
    const Engine::MeshBuilder& Build(const std::vector<Engine::Particle>& particles) {
        // New particles alone do not count as a rebuilt mesh: the graphic is marked dirty and then
        // rebuilt at once, without waiting for a frame. The result refers to the graphic's own
        // mesh, so read it before the next Build.
        system->SetParticles(particles);
        graphic->SetVerticesDirty();
        graphic->Rebuild();
        return graphic->Mesh();
    }

    // The first vertex's x of each quad, in emission order.
    static std::vector<float> QuadXs(const Engine::MeshBuilder& mesh) {
        std::vector<float> xs;
        // A quad has four vertices, so every fourth one starts a new particle. For an unturned
        // unit quad this x lies 0.5 left of the particle's centre.
        for (int i = 0; i < mesh.VertexCount(); i += 4) {
            xs.push_back(mesh.Vertex(i).Position.x);
        }
        return xs;
    }

    Engine::Material material;
    Engine::SceneObject& object;
    Engine::ParticleSystem* system = nullptr;
    Engine::ParticleSystemRenderer* renderer = nullptr;
    UIParticleSystem* graphic = nullptr;
};

TEST_F(UIParticleSystemTest, InitialisingSwitchesTheSystemsRendererOff) {
    // Nothing is built here: activating the object in the fixture must already have had this
    // effect.
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_EQ(renderer->SharedMaterial(), nullptr);
}

TEST_F(UIParticleSystemTest, EachParticleBecomesAQuadOfItsPlaceSizeTurnAndColour) {
    graphic->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.5f));
    // Traced for the first corner: half of 2 x 4 gives (-1, -2), a quarter turn to the left makes
    // it (2, -1), and adding (10, 20) gives (12, 19). The z of 7 must not reach the mesh.
    Engine::Particle turned = Make({10, 20, 7}, 1.0f, 0.5f, {2, 4, 1}, 90.0f);
    turned.Color = {255, 128, 0, 255};
    const Engine::MeshBuilder& mesh = Build({turned, Make({-5, 0, 0}, 1.0f, 1.0f)});
    // Stops the test here on a wrong count, because the checks below read vertices by index.
    ASSERT_EQ(mesh.VertexCount(), 8);
    ASSERT_EQ(mesh.IndexCount(), 12);
    // Corners bottom-left, top-left, top-right, bottom-right of a 2 x 4 quad turned a quarter to the left.
    const std::vector<glm::vec3> corners = {{12, 19, 0}, {8, 19, 0}, {8, 21, 0}, {12, 21, 0}};
    const std::vector<glm::vec2> uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int j = 0; j < 4; ++j) {
        ExpectNear(mesh.Vertex(j).Position, corners[static_cast<std::size_t>(j)],
                   "corner " + std::to_string(j));
        // The graphic's colour multiplies the particle's: alpha 255 x 0.5 = 127.5, rounded to 128,
        // while the white channels leave red, green and blue as they were.
        EXPECT_EQ(mesh.Vertex(j).Color, Engine::VertexColor(255, 128, 0, 128));
        EXPECT_EQ(glm::vec2(mesh.Vertex(j).Uv0), uvs[static_cast<std::size_t>(j)]);
    }
    ExpectNear(mesh.Vertex(4).Position, {-5.5f, -0.5f, 0}, "the unturned unit quad");

    // The pivot moves every corner before the size scales it.
    graphic->Pivot = glm::vec3(0.5f, 0.5f, 0.0f);
    ExpectNear(Build({Make({0, 0, 0}, 1.0f, 1.0f, {2, 2, 1})}).Vertex(0).Position, {0, 0, 0}, "pivot");
}

TEST_F(UIParticleSystemTest, SheetFramesFollowEachParticlesLifeThroughEverySortOrder) {
    Engine::TextureSheetAnimationModule& sheet = system->TextureSheetAnimation();
    sheet.Enabled = true;
    // Eight tiles share the lifetime evenly, so the frame is the elapsed fraction times 8, rounded
    // down: 0.3 gives 2.4 and frame 2, 0.6 gives 4.8 and frame 4, 0.1 gives 0.8 and frame 0.
    sheet.NumTilesX = 4;
    sheet.NumTilesY = 2;
    // Elapsed 0.3 s (frame 2: third column, top row), 0.6 s (frame 4: first column, second row), 0.1 s
    // (frame 0), each of a 1 s life, at x = 1, 2, 3.
    const std::vector<Engine::Particle> particles = {Make({1, 0, 0}, 1.0f, 0.7f), Make({2, 0, 0}, 1.0f, 0.4f),
                                                     Make({3, 0, 0}, 1.0f, 0.9f)};
    struct Case {
        UIParticlesSortMode mode;
        std::vector<float> order;  // the particles' x in emission order
    };
    // The ages are 0.1, 0.3 and 0.6 s for x = 3, 1 and 2, so YoungestInFront emits by rising age
    // and OldestInFront by falling age. None keeps the order given.
    const std::vector<Case> cases = {{UIParticlesSortMode::None, {1, 2, 3}},
                                     {UIParticlesSortMode::YoungestInFront, {3, 1, 2}},
                                     {UIParticlesSortMode::OldestInFront, {2, 1, 3}}};
    for (const Case& c : cases) {
        graphic->SortMode = c.mode;
        const Engine::MeshBuilder& mesh = Build(particles);
        std::vector<float> xs = QuadXs(mesh);
        for (float& x : xs) {
            // Undoes the half-width offset of the first corner to get the particle's centre. These
            // values are exact in binary, so the lists can be compared without a tolerance.
            x += 0.5f;
        }
        EXPECT_EQ(xs, c.order) << static_cast<int>(c.mode);
        for (int quad = 0; quad < 3; ++quad) {
            const float x = xs[static_cast<std::size_t>(quad)];
            const glm::vec2 topLeft(mesh.Vertex(quad * 4 + 1).Uv0);
            const glm::vec2 bottomRight(mesh.Vertex(quad * 4 + 3).Uv0);
            // Looked up by the particle's x and not by the quad's index, so a frame that stayed
            // behind when sorting moved its particle would be caught.
            const glm::vec2 expectedTopLeft = x == 1   ? glm::vec2(0.5f, 1.0f)
                                              : x == 2 ? glm::vec2(0.0f, 0.5f)
                                                       : glm::vec2(0.0f, 1.0f);
            EXPECT_NEAR(topLeft.x, expectedTopLeft.x, 1e-5f) << "particle at " << x;
            EXPECT_NEAR(topLeft.y, expectedTopLeft.y, 1e-5f) << "particle at " << x;
            // One tile is 1/4 of the texture wide and 1/2 high, and v falls from the top row
            // downwards.
            EXPECT_NEAR(bottomRight.x, expectedTopLeft.x + 0.25f, 1e-5f);
            EXPECT_NEAR(bottomRight.y, expectedTopLeft.y - 0.5f, 1e-5f);
        }
    }

    // One row of the sheet: the frames run over the tiles of that row.
    sheet.Animation = Engine::ParticleSheetAnimation::SingleRow;
    sheet.RowIndex = 1;
    // The loop above left the mode at OldestInFront.
    graphic->SortMode = UIParticlesSortMode::None;
    // Over the whole sheet this same age gave frame 4 in the first column. Here 0.6 x 4 = 2.4
    // selects the third tile, and row 1 puts its top at v = 0.5.
    const glm::vec2 topLeft(Build({Make({0, 0, 0}, 1.0f, 0.4f)}).Vertex(1).Uv0);
    EXPECT_NEAR(topLeft.x, 0.5f, 1e-5f) << "60 % of a row of four: its third tile";
    EXPECT_NEAR(topLeft.y, 0.5f, 1e-5f);
}

TEST_F(UIParticleSystemTest, WorldSpaceParticlesAreDrawnInTheRectanglesOwnSpace) {
    system->Main().SimulationSpace = Engine::ParticleSimulationSpace::World;
    object.GetTransform().SetPosition({100, 50, 0});
    // A size of zero collapses the quad, so the first vertex is the particle's place itself. World
    // (130, 70) less the object's (100, 50) is (30, 20).
    ExpectNear(Build({Make({130, 70, 0}, 1.0f, 1.0f, glm::vec3(0.0f))}).Vertex(0).Position, {30, 20, 0},
               "world");

    Engine::SceneObject& space = scene->CreateObject("Space");
    space.GetTransform().SetPosition({0, 200, 0});
    system->Main().SimulationSpace = Engine::ParticleSimulationSpace::Custom;
    system->Main().CustomSimulationSpace = &space.GetTransform();
    // The particle is now relative to the other object: (130, 70) + (0, 200) is (130, 270) in the
    // world, and less (100, 50) that is (30, 220).
    ExpectNear(Build({Make({130, 70, 0}, 1.0f, 1.0f, glm::vec3(0.0f))}).Vertex(0).Position, {30, 220, 0},
               "custom");
    system->Main().CustomSimulationSpace = nullptr;
    // With no transform to convert from, the position is taken as already local.
    ExpectNear(Build({Make({130, 70, 0}, 1.0f, 1.0f, glm::vec3(0.0f))}).Vertex(0).Position, {130, 70, 0},
               "custom without a transform");
}

TEST_F(UIParticleSystemTest, StretchedQuadsTurnAlongTheVelocityAndGrowWithSpeed) {
    // In this mode the velocity sets the direction, so the particle's own rotation of 45 degrees
    // must make no difference.
    graphic->RenderMode = UIParticleSystemRenderMode::StretchedBillboard;
    // SpeedScale 0 and LengthScale 1: the particle's own 2 x 1 size, its length along the velocity (up).
    const Engine::MeshBuilder& mesh = Build({Make({0, 0, 0}, 1.0f, 1.0f, {2, 1, 1}, 45.0f, {0, 3, 0})});
    ExpectNear(mesh.Vertex(0).Position, {0.5f, -1.0f, 0}, "bottom-left");
    ExpectNear(mesh.Vertex(2).Position, {-0.5f, 1.0f, 0}, "top-right");

    // The speed of 4 now stretches the length to 2 x 3 = 6, so the right edge lies at 3 while the
    // height of 1 stays.
    graphic->SpeedScale = 0.5f;
    ExpectNear(Build({Make({0, 0, 0}, 1.0f, 1.0f, {2, 1, 1}, 0.0f, {4, 0, 0})}).Vertex(2).Position,
               {3.0f, 0.5f, 0}, "length 2 x (1 + 4 x 0.5) along +x");
}

TEST_F(UIParticleSystemTest, TheEmitterShapeFitsTheRectangle) {
    graphic->ScaleShapeByRectTransform = true;
    // Set before the resize so that the fit takes it into account. Neither a rebuild nor a frame
    // follows, so the new size alone must refit the shape.
    system->Shape().Rotation = {0, 0, 90};
    object.GetComponent<Engine::RectTransform>()->SetSizeDelta({200, 100});
    ExpectNear(system->Shape().Scale, {100, 200, 0}, "the size turned a quarter");
}

// The attractor of tests/game/interface/particles/content: a world-space system pulled towards a target at
// (10, 0, 0) (Linear, m_MaxSpeed 1, m_DelayRate 0.5, _speed 6, radius 1), each arrival counted by the
// target's ArrivalCounter.
class ArrivalCounter : public Engine::Behaviour {
public:
    void Arrive() {
        // Counted before the throw, so a failing listener still shows how often it was called.
        ++Arrivals;
        if (Fail) {
            throw std::runtime_error("listener failed");
        }
    }
    int Arrivals = 0;
    bool Fail = false;
};

class UIParticleAttractorTest : public TestSupport::RuntimeFixture {
protected:
    // The members are initialised in the order they are declared: the content supplies the
    // template, the template the root, and the root the objects holding the components.
    UIParticleAttractorTest()
        : database(Engine::InstallContent(
              runtime, std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/game/interface/particles/content",
              [](Engine::TypeRegistry& types) {
                  Engine::AllTypesOf(Kelvadon::GameDefinition())(types);
                  // The template's target carries this test component, so its type and method are
                  // registered by name beside the game's own types, before the template is loaded.
                  types.AddComponent<ArrivalCounter>("ArrivalCounter")
                      .Method("Arrive", &ArrivalCounter::Arrive);
              })),
          root(Engine::Instantiate(database.LoadTemplate("test-attractor"), *scene)),
          system(*root.Find("Burst")->GetComponent<Engine::ParticleSystem>()),
          attractor(*root.Find("Burst")->GetComponent<UIParticleAttractor>()),
          counter(*root.Find("Target")->GetComponent<ArrivalCounter>()) {}

    std::vector<Engine::Particle> Particles() const {
        // GetParticles fills the buffer and returns how many it wrote, and the rest is cut off.
        // Ten places are enough for the three particles used at most.
        std::vector<Engine::Particle> out(10);
        out.resize(static_cast<std::size_t>(system.GetParticles(out)));
        return out;
    }

    Engine::AssetDatabase& database;
    Engine::SceneObject& root;
    Engine::ParticleSystem& system;
    UIParticleAttractor& attractor;
    ArrivalCounter& counter;
};

TEST_F(UIParticleAttractorTest, AttractedPositionsOfEachMovement) {
    const glm::vec3 origin(0.0f);
    const glm::vec3 target(10.0f, 0.0f, 0.0f);
    // The last two arguments are the duration and the time elapsed. Linear moves by the maximum
    // speed over the duration, 1 / 2 = 0.5, and stops at the target: from 9.8 it gives 10, not
    // 10.3.
    attractor.setMovement(UIParticleAttractor::Movement::Linear);
    ExpectNear(attractor.GetAttractedPosition(origin, target, 2.0f, 0.5f), {0.5f, 0, 0},
               "linear: 1 / 2 a frame");
    ExpectNear(attractor.GetAttractedPosition({9.8f, 0, 0}, target, 2.0f, 0.5f), target, "linear: arrived");
    attractor.setMovement(UIParticleAttractor::Movement::Smooth);
    // Half of the duration would be half of the way, 5, but the maximum speed of 1 caps the step.
    // Raising it to 100 below uncovers the 5.
    ExpectNear(attractor.GetAttractedPosition(origin, target, 2.0f, 1.0f), {1, 0, 0}, "smooth: a step of 1");
    attractor.setMaxSpeed(100.0f);
    ExpectNear(attractor.GetAttractedPosition(origin, target, 2.0f, 1.0f), {5, 0, 0}, "smooth: half the way");
    ExpectNear(attractor.GetAttractedPosition(origin, target, 2.0f, 3.0f), target,
               "smooth: time past the end");
    attractor.setMovement(UIParticleAttractor::Movement::Sphere);
    // Direction and length are blended apart: 45 degrees between the axes and a length of 1.5
    // between 1 and 2, so each coordinate is 1.5 x 0.7071.
    ExpectNear(attractor.GetAttractedPosition({1, 0, 0}, {0, 2, 0}, 2.0f, 1.0f), {1.0606602f, 1.0606602f, 0},
               "sphere: half the arc, half the length change");
    ExpectNear(attractor.GetAttractedPosition(target, target, 2.0f, 1.0f), target, "already there");
}

TEST_F(UIParticleAttractorTest, ParticlesWaitTheirDelayThenStepAndArePulledTheRestOfTheWay) {
    // Start lifetime 2 s, delay rate 0.5: still in its first second, the particle is left alone.
    system.SetParticles(std::vector<Engine::Particle>{Make({0, 0, 0}, 2.0f, 1.2f)});
    Frames(1);
    ExpectNear(Particles().at(0).Position, {0, 0, 0}, "within the delay");

    // Past the delay: a Linear step of 1 / (2 - 1), then 6 / 60 of the remaining way.
    system.SetParticles(
        std::vector<Engine::Particle>{Make({0, 0, 0}, 2.0f, 0.8f, glm::vec3(1.0f), 0.0f, {0, 4, 0})});
    Frames(1);
    const Engine::Particle moved = Particles().at(0);
    // The step takes it to 1, and the pull then covers a tenth of the remaining 9, which gives
    // 1.9.
    EXPECT_NEAR(moved.Position.x, 1.0f + 0.1f * 9.0f, 1e-4f);
    EXPECT_NEAR(moved.Velocity.y, 2.0f, 1e-4f) << "the velocity is halved";

    // Without a delay and a pull of 2 s, the step is 0.5.
    attractor.setDelay(0.0f);
    system.SetParticles(std::vector<Engine::Particle>{Make({0, 0, 0}, 2.0f, 1.0f)});
    Frames(1);
    EXPECT_NEAR(Particles().at(0).Position.x, 0.5f + 0.1f * 9.5f, 1e-4f);
    // At about 1.45 the particle is still far outside the arrival radius of 1 around x = 10.
    EXPECT_EQ(counter.Arrivals, 0);
}

TEST_F(UIParticleAttractorTest, EachArrivalDiesAndRaisesTheEventOnce) {
    // The first lies 0.2 from the target and the last about 0.58, both within the radius of 1. The
    // middle one is 0.1 s old and ten units away, so it must outlive the removal of both
    // neighbours.
    system.SetParticles(std::vector<Engine::Particle>{
        Make({10.2f, 0, 0}, 2.0f, 1.0f), Make({0, 0, 0}, 2.0f, 1.9f), Make({9.5f, 0.3f, 0}, 2.0f, 1.0f)});
    Frames(1);
    EXPECT_EQ(counter.Arrivals, 2);
    ASSERT_EQ(Particles().size(), 1u);
    EXPECT_EQ(Particles().at(0).StartLifetime - Particles().at(0).RemainingLifetime > 0.0f, true);
    // A second frame would raise the count again if the arrived particles were still there.
    Frames(1);
    EXPECT_EQ(counter.Arrivals, 2) << "the one left is far away and within its delay";
}

TEST_F(UIParticleAttractorTest, AFailingListenerIsLoggedAndTheOtherArrivalsGoOn) {
    counter.Fail = true;
    system.SetParticles(
        std::vector<Engine::Particle>{Make({10, 0, 0}, 2.0f, 1.0f), Make({10, 0.5f, 0}, 2.0f, 1.0f)});
    // The exception must not leave the frame: the second arrival is still reported, and both
    // particles die although their listener threw.
    Frames(1);
    EXPECT_EQ(counter.Arrivals, 2);
    EXPECT_TRUE(Particles().empty());
    EXPECT_EQ(log->Texts(Engine::LogLevel::Error).size(), 2u);
    EXPECT_NE(log->Texts(Engine::LogLevel::Error).at(0).find("listener failed"), std::string::npos);
}

}  // namespace
}  // namespace Kelvadon::Misc::UIParticles
