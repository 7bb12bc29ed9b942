/*
 * Loads animation content from JSON fixture folders through the asset database and checks what
 * arrives at run time. Valid content is tested by instantiating a template into the scene,
 * stepping frames and reading back fields, events and particles. A broken controller is tested by
 * the DataError that its load raises. The last test uses no runtime or scene: it runs the content
 * validator over a second folder, full of faulty files, and searches the issues it returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Material.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/Renderer.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/data/Content.h"
#include "tests/engine/animation/EventReceiver.h"
#include "tests/support/RuntimeFixture.h"

namespace Engine {
namespace {

using AnimationTest::EventReceiver;
using ::testing::ElementsAre;

// ROBOT_SOURCE_DIR has to be defined by the build as a string, because the fixture folder is
// resolved against it.
std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(ROBOT_SOURCE_DIR) / "tests" / "engine" / "animation" / "fixtures" / name;
}

// Handed as a callback to both InstallContent and ValidateContent, so loading and validation know
// the same component types. EventReceiver has to be among them: the robot template carries one,
// and the event names in clips are checked against the methods that registered component types
// offer.
void RegisterTypes(TypeRegistry& types) {
    RegisterAnimationTypes(types);
    EventReceiver::Register(types);
}

class AnimationContentTest : public TestSupport::RuntimeFixture {
protected:
    // The base class is constructed first, so `runtime` already exists when the content is
    // installed into it.
    AnimationContentTest() : database(InstallContent(runtime, Fixture("robot"), RegisterTypes)) {}

    AssetDatabase& database;
};

TEST_F(AnimationContentTest, ADesignerMadeRobotShootsOnItsTriggerAndItsClipRaisesTheEvent) {
    SceneObject& robot = Instantiate(database.LoadTemplate("template-robot"), *scene);
    Animator* animator = robot.GetComponent<Animator>();
    EventReceiver* receiver = robot.GetComponent<EventReceiver>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(receiver, nullptr);
    // Addresses are compared: asking for the same id again gives the very object the animator
    // points at, not an equal copy.
    EXPECT_EQ(animator->Controller(), &database.LoadAsset<AnimatorController>("controller-robot"));
    EXPECT_EQ(animator->Controller()->Name(), "Robot");

    animator->SetTrigger("Attack");
    // Seven frames play 0.28 s of the shot and raise nothing. The eighth brings it to 0.32 s and
    // raises both events, in order; the number after the @ is the frame in which the call arrived.
    Frames(7, 0.04f);
    EXPECT_TRUE(animator->IsInState("Shoot"));
    EXPECT_TRUE(receiver->Calls.empty());
    Frames(1, 0.04f);
    EXPECT_THAT(receiver->Calls, ElementsAre("Attack@8", "Shout fire@8"));
    // An event that finds no receiver is logged as an error, so a count of zero also shows that
    // nothing was dropped on the way.
    EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST_F(AnimationContentTest, RenderersParticlesAndTrailsTakeTheirDesignerFields) {
    SceneObject& robot = Instantiate(database.LoadTemplate("template-robot"), *scene);
    Material& metal = database.LoadAsset<Material>("material-metal");
    EXPECT_EQ(metal.MainColor(), Color(0.2f, 0.4f, 0.6f, 1.0f));
    MeshRenderer* body = robot.Find("Body")->GetComponent<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->SharedMaterial(), &metal);

    ParticleSystem* hit = robot.Find("HitEffect")->GetComponent<ParticleSystem>();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Main().Duration, 0.5f);
    // The template's reference to its own root has to be redirected while instantiating, or the
    // effect would follow the template instead of this robot.
    EXPECT_EQ(hit->Main().CustomSimulationSpace.Get(), &robot.GetTransform()) << "points into the copy";
    EXPECT_EQ(hit->Shape().ShapeType, ParticleShapeType::Sphere);
    EXPECT_EQ(hit->TextureSheetAnimation().NumTilesX, 4);
    Frames(1, 0.1f);
    EXPECT_EQ(hit->ParticleCount(), 8) << "the burst of 12 is capped by the maximum";
    // GetParticles writes into the span it is given, so room for one element is enough to look at
    // the first particle.
    Particle first;
    hit->GetParticles(std::span(&first, 1));
    EXPECT_EQ(first.Color, (Color32{255, 128, 0, 255}));
    // Together with the frame above this makes 0.6 s, past the duration of 0.5 s.
    Frames(5, 0.1f);
    EXPECT_FALSE(hit->IsPlaying());

    TrailRenderer* trail = robot.Find("Trail")->GetComponent<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->Time(), 0.3f);
    EXPECT_EQ(trail->MinVertexDistance(), 0.05f);
}

TEST_F(AnimationContentTest, AControllerThatDoesNotHoldTogetherIsRefusedWhenItsFileIsRead) {
    // A try block instead of EXPECT_THROW, since the issues inside the error are examined too.
    // Without ADD_FAILURE a load that succeeds would pass unnoticed.
    try {
        database.LoadAsset<AnimatorController>("controller-lost");
        ADD_FAILURE() << "a broken controller was loaded";
    } catch (const DataError& error) {
        ASSERT_EQ(error.Issues().size(), 1u);
        EXPECT_THAT(error.Issues()[0].File, ::testing::EndsWith("controllers/Lost.asset.json"));
        EXPECT_EQ(error.Issues()[0].Message,
                  "animator controller 'Lost': layer 'Base', transition from 'Idle' to 'Reload': destination "
                  "state does not exist");
    }
    // A template that names it is refused as a whole.
    EXPECT_THROW(database.LoadTemplate("template-lost"), DataError);
    // Neither refused load may leave a half-built object behind in the scene.
    EXPECT_EQ(scene->RootCount(), 0u);
}

TEST(AnimationContentValidation, BrokenClipsControllersAndMaterialsAreNamedByFileAndPath) {
    const std::vector<DataIssue> issues = ValidateContent(Fixture("faults"), RegisterTypes);
    std::vector<std::string> texts;
    // The slash at the end makes the cut below leave a relative path such as
    // "clips/Shoot.asset.json". The generic form is used so that the separators are forward
    // slashes on every platform.
    const std::string root = Fixture("faults").generic_string() + "/";
    for (const DataIssue& issue : issues) {
        std::string file = issue.File;
        if (file.starts_with(root)) {
            file = file.substr(root.size());
        }
        texts.push_back(file + " " + issue.Path + ": " + issue.Message);
    }
    std::sort(texts.begin(), texts.end());
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
    }
    // Matches only the start of a text. An expectation that ends at the colon therefore fixes the
    // file and the path of an issue and leaves its wording open.
    auto has = [&](const std::string& start) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.starts_with(start); });
    };
    EXPECT_TRUE(
        has("clips/Shoot.asset.json $.Fields.Events[0].FunctionName: expected the name of a method that a "
            "component type offers; none offers \"Fire\""));
    EXPECT_TRUE(
        has("clips/Shoot.asset.json $.Fields.Events[1].Time: expected a time within the clip, 0 to 0.5 s; "
            "'Attack' is at 0.7 s"))
        << ::testing::PrintToString(texts);
    EXPECT_TRUE(
        has("controllers/Robot.asset.json $.Fields.Parameters[0].Type: expected one of \"Float\", \"Int\", "
            "\"Bool\", \"Trigger\""));
    EXPECT_TRUE(has("controllers/Robot.asset.json $.Fields.Layers[0].States[0].Clip:"));
    EXPECT_TRUE(has("controllers/Robot.asset.json $.Fields.Layers[0].States[0].Speed: expected a number"));
    EXPECT_TRUE(has("materials/Metal.asset.json $.Fields.Colors[0].Value:"));
}

}  // namespace
}  // namespace Engine
