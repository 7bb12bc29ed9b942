/*
 * Covers the path from JSON to working physics: project settings, the fields of single components,
 * and a whole object tree built from content. Fields are read into inactive objects, and
 * activation or instantiation then puts the components into the world, where raycasts confirm that
 * the values took effect. Bad input is caught at two stages: malformed layer pairs throw while
 * reading, whereas an unusable component value is reported when its object becomes active.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/Json.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace PhysicsTests {
namespace {

using ::testing::HasSubstr;

class PhysicsDataTest : public PhysicsScene {};

TEST_F(PhysicsDataTest, ProjectSettingsReadTheTriggerSwitchAndTheLayerPairsThatDoNotMeet) {
    Engine::PhysicsProjectSettings settings;
    Engine::FromJson(settings, R"({"QueriesHitTriggers": false, "IgnoredLayerPairs": [[9, 8], [3, 3]]})");
    EXPECT_FALSE(settings.QueriesHitTriggers);
    // A pair holds in both directions, so [9, 8] also switches off 8 against 9, and [3, 3] stops a
    // layer from meeting itself.
    EXPECT_FALSE(settings.LayerCollisions.Collide(8, 9));
    EXPECT_FALSE(settings.LayerCollisions.Collide(9, 8));
    EXPECT_FALSE(settings.LayerCollisions.Collide(3, 3));
    EXPECT_TRUE(settings.LayerCollisions.Collide(3, 8));
    // Writing normalises the pairs: the lower layer comes first and the list is sorted, so the
    // output does not depend on the order in the input.
    EXPECT_EQ(Engine::ToJson(settings), R"({"QueriesHitTriggers":false,"IgnoredLayerPairs":[[3,3],[8,9]]})");
    EXPECT_EQ(Engine::ToJson(Engine::PhysicsProjectSettings{}),
              R"({"QueriesHitTriggers":true,"IgnoredLayerPairs":[]})");
}

TEST_F(PhysicsDataTest, ABadLayerPairIsNamedByItsPathAndChangesNothing) {
    Engine::PhysicsProjectSettings settings;
    try {
        // The first pair is valid, 32 is past the last layer, 31, and 5 is not a pair at all; the
        // last two must each yield an issue.
        Engine::FromJson(settings, R"({"IgnoredLayerPairs": [[1, 2], [8, 32], 5]})",
                         {.File = "physics.json"});
        FAIL() << "expected a DataError";
    } catch (const Engine::DataError& error) {
        // Both bad entries are collected into one error instead of reading stopping at the first.
        ASSERT_EQ(error.Issues().size(), 2u);
        EXPECT_EQ(error.Issues()[0].File, "physics.json");
        EXPECT_EQ(error.Issues()[0].Path, "$.IgnoredLayerPairs[1]");
        EXPECT_THAT(error.Issues()[0].Message, HasSubstr("a pair of layers"));
        EXPECT_EQ(error.Issues()[1].Path, "$.IgnoredLayerPairs[2]");
    }
    // The valid pair [1, 2] was not applied either: a failed read leaves the settings as they
    // were.
    EXPECT_TRUE(settings.LayerCollisions.Collide(1, 2));
}

// Content fills the fields of components that have not been enabled yet (an object template is built
// inactive).
TEST_F(PhysicsDataTest, ComponentsTakeTheirDesignerFields) {
    Engine::SceneObject& holder = Object("holder", glm::vec3(0));
    // Keeps everything below out of the physics while the fields are filled; the children added
    // later are inactive through their parent.
    holder.SetActive(false);
    auto& box = holder.AddComponent<Engine::BoxCollider>();
    Engine::FromJson(box, R"({"IsTrigger": true, "Center": [0, 1, 0], "Size": [2, 4, 2]})");
    Engine::SceneObject& capsuleHolder = holder.CreateChild("capsule");
    capsuleHolder.GetTransform().SetPosition(glm::vec3(10, 0, 0));
    auto& capsule = capsuleHolder.AddComponent<Engine::CapsuleCollider>();
    Engine::FromJson(capsule, R"({"Radius": 0.25, "Height": 3, "Direction": "Z"})");
    auto& body = capsuleHolder.AddComponent<Engine::Rigidbody>();
    Engine::FromJson(body, R"({"Mass": 2.5, "UseGravity": false, "IsKinematic": true})");
    Engine::SceneObject& robot = holder.CreateChild("robot");
    robot.GetTransform().SetPosition(glm::vec3(-10, 0, 0));
    auto& controller = robot.AddComponent<Engine::CharacterController>();
    Engine::FromJson(controller, R"({"Center": [0, 1, 0], "Radius": 0.4, "Height": 1.8, "SlopeLimit": 30,
                                     "SkinWidth": 0.05})");

    EXPECT_EQ(Engine::ToJson(box), R"({"IsTrigger":true,"Center":[0.0,1.0,0.0],"Size":[2.0,4.0,2.0]})");
    // IsTrigger and Center were absent from the input, so they keep their defaults and are still
    // written out.
    EXPECT_EQ(Engine::ToJson(capsule),
              R"({"IsTrigger":false,"Center":[0.0,0.0,0.0],"Radius":0.25,"Height":3.0,)"
              R"("Direction":"Z"})");
    EXPECT_EQ(body.Mass(), 2.5f);
    EXPECT_FALSE(body.UseGravity());
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_EQ(controller.SlopeLimit(), 30.0f);
    EXPECT_EQ(controller.SkinWidth(), 0.05f);

    // Activates the children as well; the raycasts follow without a step, so the colliders must be
    // in the world at once.
    holder.SetActive(true);
    Engine::RaycastHit hit;
    ASSERT_TRUE(World().Raycast(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), 20.0f,
                                Engine::LayerMask::Everything(), hit));
    EXPECT_EQ(hit.Collider, &box);
    // The box is centred at height 1 and is 4 high, so its top is at 3, and a ray from 10 travels
    // 7.
    EXPECT_NEAR(hit.Distance, 7.0f, 1e-3f);
    ASSERT_TRUE(World().Raycast(glm::vec3(10, 0, -5), glm::vec3(0, 0, 1), 20.0f,
                                Engine::LayerMask::Everything(), hit));
    EXPECT_EQ(hit.Collider, &capsule);
    // A height of 3 along z reaches from -1.5 to 1.5, so a ray from -5 travels 3.5; with the
    // capsule upright it would be 4.75.
    EXPECT_NEAR(hit.Distance, 3.5f, 1e-3f);
    ASSERT_TRUE(World().Raycast(glm::vec3(-10, 10, 0), glm::vec3(0, -1, 0), 20.0f,
                                Engine::LayerMask::Everything(), hit));
    EXPECT_EQ(hit.Collider, &controller);
    // Centre 1 plus half of 1.8 puts the top at 1.9, which is 8.1 below the ray's start.
    EXPECT_NEAR(hit.Distance, 8.1f, 1e-3f);
}

TEST_F(PhysicsDataTest, ContentPlacesPhysicsComponentsByName) {
    Engine::TypeRegistry& types = Engine::TypeRegistry::Of(runtime);
    // The builder looks up the "Type" names in this registry, so they have to be registered before
    // Build runs.
    Engine::RegisterPhysicsTypes(types);
    const auto json = Engine::ParseJson(R"({
        "Name": "Bullet", "Layer": 9,
        "Components": [
            {"Type": "SphereCollider", "Fields": {"IsTrigger": true, "Radius": 0.2}},
            {"Type": "Rigidbody", "Fields": {"UseGravity": false}}
        ],
        "Children": [{"Name": "Crate", "Transform": {"Position": [0, 0, 5]},
                      "Components": [{"Type": "BoxCollider", "Fields": {"Size": [2, 2, 2]}}]}]
    })");
    Engine::ReadContext context("bullet.json");
    Engine::DetachedSink sink(runtime);
    Engine::ObjectBuilder builder(runtime, nullptr, types, context, sink);
    Engine::SceneObject* prototype = builder.Build(json, nullptr, "Bullet");
    // Runs the work postponed during the build; the issues are checked only afterwards so that
    // they include any it raises.
    context.RunDeferred();
    ASSERT_FALSE(context.HasIssues()) << Engine::FormatIssues(context.Issues());
    ASSERT_NE(prototype, nullptr);

    Engine::SceneObject& bullet = Engine::Instantiate(*prototype, *scene);
    auto* sphere = bullet.GetComponent<Engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->IsInWorld());
    EXPECT_TRUE(sphere->IsTrigger());
    EXPECT_EQ(sphere->Layer(), 9);
    EXPECT_FALSE(bullet.GetComponent<Engine::Rigidbody>()->UseGravity());
    Engine::RaycastHit hit;
    ASSERT_TRUE(World().Raycast(glm::vec3(0, 0, -5), glm::vec3(0, 0, 1), 20.0f,
                                Engine::LayerMask::Everything(), hit));
    EXPECT_EQ(hit.Collider, sphere);
    // The sphere's near side is at z = -0.2, and the ray starts at -5. It is hit although it is a
    // trigger, since queries include triggers by default.
    EXPECT_NEAR(hit.Distance, 4.8f, 1e-3f);
    // The mask leaves out the bullet's layer 9, so the ray passes through to the crate, whose near
    // face at z = 4 is 9 away. The crate names no layer and is found on 0, so a child does not
    // take over its parent's layer.
    ASSERT_TRUE(World().Raycast(glm::vec3(0, 0, -5), glm::vec3(0, 0, 1), 20.0f,
                                Engine::LayerMask::FromLayer(0), hit));
    EXPECT_NEAR(hit.Distance, 9.0f, 1e-3f);
}

TEST_F(PhysicsDataTest, BadValuesKeepTheComponentOutOfThePhysicsWithAnErrorNamingIt) {
    Engine::SceneObject& crate = Object("crate", glm::vec3(0));
    crate.SetActive(false);
    auto& capsule = crate.AddComponent<Engine::CapsuleCollider>();
    // Reading accepts the number without throwing; the value is only judged when the component is
    // about to enter the world.
    Engine::FromJson(capsule, R"({"Direction": 7})");
    auto& body = crate.AddComponent<Engine::Rigidbody>();
    Engine::FromJson(body, R"({"Mass": -1})");
    crate.SetActive(true);

    EXPECT_FALSE(capsule.IsInWorld());
    EXPECT_FALSE(body.IsInWorld());
    const auto errors = log->Texts(Engine::LogLevel::Error);
    // One error per rejected component, with no repeats.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors, ::testing::Contains(AllOf(HasSubstr("\"crate\""), HasSubstr("Direction"))));
    EXPECT_THAT(errors,
                ::testing::Contains(AllOf(HasSubstr("\"crate\""), HasSubstr("Mass"), HasSubstr("-1"))));

    capsule.SetDirection(Engine::CapsuleDirection::X);  // corrected: it takes part from now on
    // The setter alone brings the capsule in, without the object being switched off and on again.
    EXPECT_TRUE(capsule.IsInWorld());
}

}  // namespace
}  // namespace PhysicsTests
