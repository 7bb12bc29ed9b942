/*
 * Runs the small scene components on objects spawned from fixture templates or built in code, and
 * checks what they do to transforms, active flags, tweens and rigid bodies. Tests that depend on
 * time advance it themselves with Frames, so a component has to get its first frame before an
 * operation that relies on its start. Other tests read fields from JSON and write them back,
 * expecting a bad value to give exactly one issue with its path. Debug shapes draw into a recorder
 * that turns the calls into text. Two further tests cover the fixture content itself and the
 * loading of assets by identifier.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/data/DataIssue.h"
#include "engine/data/Json.h"
#include "engine/tween/TweenManager.h"
#include "game/foundation/gizmos/GizmosCube.h"
#include "game/foundation/gizmos/GizmosSphere.h"
#include "game/foundation/inputs/KeyListener.h"
#include "game/foundation/physics/Ragdoll.h"
#include "game/foundation/sceneobjects/ToggleActive.h"
#include "game/foundation/transforms/PunchScaler.h"
#include "game/foundation/transforms/Rotatable.h"
#include "tests/game/foundation/FoundationContent.h"

namespace {

using Kelvadon::Utils::GizmoDrawing::GizmoDrawer;
using Kelvadon::Utils::GizmoDrawing::GizmosCube;
using Kelvadon::Utils::GizmoDrawing::GizmosSphere;
using Kelvadon::Utils::GizmoDrawing::IDebugDraw;
using Kelvadon::Utils::Inputs::KeyListener;
using Kelvadon::Utils::SceneObjects::ToggleActive;
using Kelvadon::Utils::Transforms::PunchScaler;
using Kelvadon::Utils::Transforms::Rotatable;

using SmallComponentsTest = FoundationTest::ContentFixture;

// Follows one punch of 0.4 s on an icon whose scale is 2, not 1, so that an end on a fixed scale
// of 1 could not pass for a return to the initial one.
TEST_F(SmallComponentsTest, APunchSwingsTheScaleAndEndsOnTheInitialScale) {
    Engine::SceneObject& button = Spawn("punch-button");
    Engine::Transform& icon = button.Find("Icon")->GetTransform();
    auto& scaler = *button.GetComponent<PunchScaler>();
    auto& tweens = Engine::TweenManager::Of(runtime);
    Frames(1);  // started: the initial scale is taken
    ASSERT_EQ(icon.LocalScale(), glm::vec3(2.0f));

    scaler.Scale();
    // Five frames of 0.02 s are 0.1 s, a quarter of the punch, where the scale is visibly off its
    // initial value.
    Frames(5, 0.02f);
    const glm::vec3 pushed = icon.LocalScale();
    EXPECT_GT(pushed.x, 2.0f);
    EXPECT_GT(pushed.y, 2.0f);
    EXPECT_EQ(pushed.z, 2.0f) << "the punch has no depth";
    // Compares the offsets from the initial scale, not the scales: with strength 0.5 in x and 0.25
    // in y, the x offset has to be twice the y offset.
    EXPECT_NEAR((pushed.x - 2.0f) / (pushed.y - 2.0f), 2.0f, 1e-3f) << "strength (0.5, 0.25)";

    // A second punch within the duration starts over from the initial scale: one tween, nothing added up.
    scaler.Scale();
    EXPECT_EQ(icon.LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(tweens.ActiveCount(), 1);
    Frames(5, 0.02f);
    // The same 0.1 s after the restart gives the same scale as in the first punch. Had the second
    // started from the pushed scale, the value would differ.
    EXPECT_NEAR(icon.LocalScale().x, pushed.x, 1e-4f);
    Frames(20, 0.02f);  // 0.5 s in all: past the 0.4 s punch
    EXPECT_EQ(icon.LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(tweens.ActiveCount(), 0);

    // Destroying the scaler stops the punch where it is.
    scaler.Scale();
    // The last check comes 0.08 s into a punch of 0.4 s, so the tween cannot have ended by itself
    // and its absence has to come from destroying the scaler.
    Frames(3, 0.02f);
    Engine::Destroy(scaler);
    Frames(1, 0.02f);
    EXPECT_FALSE(tweens.IsTweening(&icon));
}

TEST_F(SmallComponentsTest, ScaleWithoutATargetNamesTheObject) {
    Engine::SceneObject& object = scene->CreateObject("Badge");
    auto& scaler = object.AddComponent<PunchScaler>();
    try {
        scaler.Scale();
        // Reached only when Scale returns normally. It records a failure without throwing, so the
        // handler below does not swallow it.
        ADD_FAILURE() << "expected a failure";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()), "PunchScaler on 'Badge' has no target to scale");
    }
}

// The target starts with its own flag on below an inactive parent, the one state in which
// ActiveSelf and ActiveInHierarchy disagree.
TEST_F(SmallComponentsTest, ToggleActiveFlipsTheTargetsOwnFlag) {
    Engine::SceneObject& panel = Spawn("toggles");
    Engine::SceneObject& parent = *panel.Find("Parent");
    Engine::SceneObject& target = *panel.Find("Parent/Target");
    auto& toggle = *panel.GetComponent<ToggleActive>();
    ASSERT_TRUE(target.ActiveSelf());
    ASSERT_FALSE(target.ActiveInHierarchy());

    // A toggle that went by ActiveInHierarchy would see false here and switch on a flag that is
    // already on, so the next check would fail.
    toggle.SwitchVisual();  // on under an inactive parent: switched off
    EXPECT_FALSE(target.ActiveSelf());
    toggle.SwitchVisual();
    EXPECT_TRUE(target.ActiveSelf());
    parent.SetActive(true);
    EXPECT_TRUE(target.ActiveInHierarchy());
    toggle.SwitchVisual();
    EXPECT_FALSE(target.ActiveInHierarchy());

    // Added in code, this component has no target, and switching it has to throw.
    auto& lonely = scene->CreateObject("Lonely").AddComponent<ToggleActive>();
    EXPECT_THROW(lonely.SwitchVisual(), std::logic_error);
}

TEST_F(SmallComponentsTest, TheRegisteredMethodsCallTheComponentsOperations) {
    const auto& types = Engine::TypeRegistry::Of(runtime);
    // Goes from the component to its registered type, from there to the method by name, and calls
    // it. A name missing from the registration fails with the type and method in the message.
    auto invoke = [&types](Engine::Component& component, const char* method) {
        const Engine::ComponentType* type = types.TypeOf(component);
        ASSERT_NE(type, nullptr);
        const Engine::ComponentMethod* found = type->FindMethod(method);
        ASSERT_NE(found, nullptr) << type->Name << "." << method;
        found->Invoke(component);
    };

    Engine::SceneObject& spawn = Spawn("markers");
    Engine::SceneObject& cube = *spawn.Find("Cube");
    invoke(*cube.GetComponent<ToggleActive>(), "SwitchVisual");
    EXPECT_FALSE(cube.ActiveSelf());

    Engine::SceneObject& button = Spawn("punch-button");
    // Lets the scaler take the icon's initial scale before Scale is called.
    Frames(1);
    invoke(*button.GetComponent<PunchScaler>(), "Scale");
    // The tween is looked up by the address of the transform it moves, so this shows that the call
    // reached the icon and not the button.
    EXPECT_TRUE(Engine::TweenManager::Of(runtime).IsTweening(&button.Find("Icon")->GetTransform()));

    Engine::SceneObject& robot = Spawn("ragdoll");
    auto& ragdoll = *robot.GetComponent<Kelvadon::Utils::Physic::Ragdoll>();
    auto* bone = robot.Find("Bone0")->GetComponent<Engine::Rigidbody>();
    invoke(ragdoll, "ActivateRagdoll");
    EXPECT_FALSE(bone->IsKinematic());
    invoke(ragdoll, "DisableRagdoll");
    EXPECT_TRUE(bone->IsKinematic());
    // Moves the bone far from its place so that the effect of Reload can be seen: it has to come
    // back from 9, 9, 9 to 0, 2, 0.
    robot.Find("Bone0")->GetTransform().SetLocalPosition({9, 9, 9});
    invoke(ragdoll, "Reload");
    EXPECT_EQ(robot.Find("Bone0")->GetTransform().LocalPosition(), glm::vec3(0, 2, 0));
    // Activating once more after Setup shows that the ragdoll still controls the bone: it was
    // kinematic since DisableRagdoll and must not be afterwards.
    invoke(ragdoll, "Setup");
    invoke(ragdoll, "ActivateRagdoll");
    EXPECT_FALSE(bone->IsKinematic());

    // The key listener keeps its key and its event as data.
    const nlohmann::ordered_json fields = Engine::ToJsonValue(*spawn.GetComponent<KeyListener>());
    EXPECT_EQ(fields["_key"], "Space");
    ASSERT_EQ(fields["_onPressed"].size(), 1u);
    // The event keeps its handler as text, the type name and the method name joined by a dot.
    // Renaming either one in the registration therefore breaks content that refers to it.
    EXPECT_EQ(fields["_onPressed"][0]["Method"], "ToggleActive.SwitchVisual");
}

TEST_F(SmallComponentsTest, AKeyNameThatDoesNotExistIsADataError) {
    auto& listener = scene->CreateObject("Keys").AddComponent<KeyListener>();
    try {
        Engine::FromJson(listener, R"({"_key": "Spcae"})", {"keys.template.json"});
        ADD_FAILURE() << "expected a data error";
    } catch (const Engine::DataError& error) {
        ASSERT_EQ(error.Issues().size(), 1u);
        EXPECT_EQ(error.Issues()[0].Path, "$._key");
        EXPECT_NE(error.Issues()[0].Message.find("a key name"), std::string::npos)
            << error.Issues()[0].Message;
    }
    // The same listener takes a valid key after the refused one, so a failed read does not make it
    // unusable.
    Engine::FromJson(listener, R"({"_key": "Escape"})");
    EXPECT_EQ(Engine::ToJsonValue(listener)["_key"], "Escape");
}

// Writes the calls down as text in the order they come, so one comparison covers the values, the
// order of colour and shape, and whether a shape is wire or solid.
class RecordingDraw final : public IDebugDraw {
public:
    void SetColor(const Engine::Color& color) override {
        Calls.push_back(fmt::format("color {} {} {} {}", color.r, color.g, color.b, color.a));
    }
    void DrawCube(const glm::vec3& center, const glm::vec3& size, bool wire) override {
        Calls.push_back(fmt::format("cube {} {} {} size {} {} {}{}", center.x, center.y, center.z, size.x,
                                    size.y, size.z, wire ? " wire" : ""));
    }
    void DrawSphere(const glm::vec3& center, float radius, bool wire) override {
        Calls.push_back(fmt::format("sphere {} {} {} radius {}{}", center.x, center.y, center.z, radius,
                                    wire ? " wire" : ""));
    }
    std::vector<std::string> Calls;
};

TEST_F(SmallComponentsTest, DebugShapesDrawInThePassesTheirModeNames) {
    Engine::SceneObject& spawn = Spawn("markers");
    auto& cube = *spawn.GetComponent<GizmosCube>();
    auto& sphere = *spawn.GetComponent<GizmosSphere>();
    // With this mode the cube draws in both passes below, while the sphere draws in the selected
    // pass only.
    EXPECT_EQ(static_cast<int>(cube.Mode()), 3);

    RecordingDraw all;
    cube.DrawGizmos(all);
    sphere.DrawGizmos(all);
    // Rotation and scale of the object are ignored.
    EXPECT_EQ(all.Calls, (std::vector<std::string>{"color 0 1 0 0.5", "cube 1 2 3 size 2 1 2 wire"}));

    RecordingDraw selected;
    cube.DrawGizmosSelected(selected);
    sphere.DrawGizmosSelected(selected);
    EXPECT_EQ(selected.Calls, (std::vector<std::string>{"color 0 1 0 0.5", "cube 1 2 3 size 2 1 2 wire",
                                                        "color 1 0 0 1", "sphere 1 2 3 radius 0.1"}));

    // Without a mode nothing is drawn; the cube's defaults are a transparent black cube of size zero.
    auto& bare = scene->CreateObject("Bare").AddComponent<GizmosCube>();
    RecordingDraw none;
    bare.DrawGizmos(none);
    bare.DrawGizmosSelected(none);
    EXPECT_TRUE(none.Calls.empty());
    // Only the mode is read, so the colour, centre and size that are drawn now are the defaults.
    Engine::FromJson(bare, R"({"_mode": "AlwaysDraw"})");
    bare.DrawGizmos(none);
    EXPECT_EQ(none.Calls, (std::vector<std::string>{"color 0 0 0 0", "cube 0 0 0 size 0 0 0"}));
}

TEST_F(SmallComponentsTest, RotatableReadsItsFieldsAndRefusesASpeedOutsideAboveZeroToOne) {
    Engine::SceneObject& spawn = Spawn("markers");
    auto& rotatable = *spawn.GetComponent<Rotatable>();
    EXPECT_EQ(Engine::ToJson(rotatable), R"({"_speed":0.5,"_direction":[0.0,0.0,90.0]})");

    Engine::SceneObject& spinner = scene->CreateObject("Spinner");
    spinner.SetActive(false);
    auto& spinning = spinner.AddComponent<Rotatable>();
    // The speeds are text because the same characters go into the JSON and into the expected
    // message. Zero tests the excluded lower bound, 1.5 a value above the upper one.
    for (const char* speed : {"0", "-0.5", "1.5"}) {
        try {
            // Doubled braces are literal ones in a format string, so "0" gives {"_speed": 0}.
            Engine::FromJson(spinning, fmt::format(R"({{"_speed": {}}})", speed));
            ADD_FAILURE() << speed << " was read";
        } catch (const Engine::DataError& error) {
            ASSERT_EQ(error.Issues().size(), 1u);
            EXPECT_EQ(error.Issues()[0].Path, "$._speed");
            EXPECT_EQ(error.Issues()[0].Message,
                      fmt::format("expected a speed of more than 0 and at most 1, found {}", speed));
        }
    }
    // The upper bound itself is allowed. The JSON does not name the direction, which is therefore
    // written back with its default of 0, 360, 0.
    Engine::FromJson(spinning, R"({"_speed": 1})");
    EXPECT_EQ(Engine::ToJson(spinning), R"({"_speed":1.0,"_direction":[0.0,360.0,0.0]})")
        << "the refused speeds left the field as it was; the largest is read";
}

TEST(FoundationContentTest, EveryFixtureTemplateValidates) {
    const auto issues =
        Engine::ValidateContent(std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/game/foundation/content",
                                FoundationTest::RegisterTypes);
    // Reports every issue as its own failure, so one run shows all broken templates. With no
    // issues the loop does nothing and the test passes.
    for (const Engine::DataIssue& issue : issues) {
        ADD_FAILURE() << issue.File << " " << issue.Path << ": " << issue.Message;
    }
}

TEST_F(SmallComponentsTest, ADesignerAssetsGuidIsTheIdentifierItCarries) {
    const auto& wallet =
        database.LoadAsset<FoundationTest::TestWallet>("5f1c0a52-8d3e-4b27-9a61-0c2e7d4b9f13");
    EXPECT_EQ(wallet.Guid(), "5f1c0a52-8d3e-4b27-9a61-0c2e7d4b9f13");
    EXPECT_EQ(wallet.StartCount, 3);
    // Compares addresses, not contents: a second load by the same identifier has to give the very
    // object that the first one gave.
    EXPECT_EQ(&database.LoadAsset<FoundationTest::TestWallet>(wallet.Guid()), &wallet)
        << "one object per asset";
}

}  // namespace
