#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/data/Content.h"
#include "engine/data/Json.h"
#include "tests/engine/data/TestTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using namespace DataTestTypes;

class TemplateTest : public TestSupport::RuntimeFixture {
protected:
    TemplateTest() : database(Engine::InstallContent(runtime, FixtureRoot("good"), RegisterTestTypes)) {}
    Engine::AssetDatabase& database;
};

TEST_F(TemplateTest, AnInstanceRefersToItsOwnObjectsAndRunsTheLifecycle) {
    const Engine::SceneObject& prototype = database.LoadTemplate("crate");
    auto* prototypeHealth = prototype.GetComponent<TestHealth>();
    Engine::SceneObject& copy = Engine::Instantiate(prototype, *scene);
    auto* health = copy.GetComponent<TestHealth>();
    Engine::SceneObject* lid = copy.Find("Lid");
    ASSERT_NE(health, nullptr);
    ASSERT_NE(lid, nullptr);
    auto* link = lid->GetComponent<TestLink>();
    ASSERT_NE(link, nullptr);

    EXPECT_EQ(link->Target.Get(), health);
    EXPECT_EQ(link->Self.Get(), lid);
    EXPECT_EQ(link->Coin, &database.LoadAsset<TestCurrency>("gold"));
    link->OnPoke.Invoke();
    EXPECT_EQ(health->Heals, 2);
    EXPECT_EQ(prototypeHealth->Heals, 0);

    EXPECT_EQ(health->Created, 1);
    EXPECT_EQ(health->EnabledCalls, 1);
    EXPECT_EQ(prototypeHealth->Created, 0);
    Engine::SceneObject* hidden = copy.Find("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_FALSE(hidden->GetComponent<TestHealth>()->Enabled());
    EXPECT_EQ(hidden->GetComponent<TestHealth>()->Created, 0);

    EXPECT_EQ(health->_maxHealth, 40);
    EXPECT_EQ(copy.Layer(), 9);
    EXPECT_EQ(copy.Tag(), "Prop");
    EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(copy.GetTransform().LocalScale(), glm::vec3(2.0f));
    EXPECT_NEAR(glm::dot(copy.GetTransform().LocalRotation(), Engine::EulerToQuat({0.0f, 90.0f, 0.0f})), 1.0f,
                1e-6f);

    // The prototype's own references stay inside the prototype.
    auto* prototypeLink = prototype.Find("Lid")->GetComponent<TestLink>();
    EXPECT_EQ(prototypeLink->Target.Get(), prototypeHealth);
}

TEST_F(TemplateTest, ATemplateCanPlaceAnotherTemplate) {
    const Engine::SceneObject& stack = database.LoadTemplate("stack");
    ASSERT_EQ(stack.ChildCount(), 2u);
    const Engine::SceneObject& bottom = stack.Child(0);
    const Engine::SceneObject& top = stack.Child(1);
    EXPECT_EQ(bottom.Name(), "Bottom");
    EXPECT_EQ(top.Name(), "Crate");
    EXPECT_EQ(top.GetTransform().LocalPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(bottom.GetTransform().LocalPosition(), glm::vec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(stack.GetComponent<TestLink>()->Target.Get(), bottom.GetComponent<TestHealth>());
    // The placed copies refer to themselves, not to the placed template.
    EXPECT_EQ(bottom.Find("Lid")->GetComponent<TestLink>()->Target.Get(), bottom.GetComponent<TestHealth>());

    Engine::SceneObject& copy = Engine::Instantiate(stack, *scene);
    EXPECT_EQ(copy.GetComponent<TestLink>()->Target.Get(), copy.Child(0).GetComponent<TestHealth>());
}

TEST_F(TemplateTest, NamedMethodsAreDispatchedToTheComponentsThatOfferThem) {
    auto& types = Engine::TypeRegistry::Of(runtime);
    Engine::SceneObject& object = scene->CreateObject("Robot");
    auto& first = object.AddComponent<TestHealth>();
    object.AddComponent<TestLink>();
    auto& second = object.AddComponent<TestHealth>();
    EXPECT_EQ(types.DispatchToMethods(object, "Heal"), 2);
    EXPECT_EQ(types.DispatchToMethods(object, "Attack"), 0);
    EXPECT_EQ(first.Heals, 1);
    EXPECT_EQ(second.Heals, 1);

    struct Clip {
        std::vector<Engine::EventMethodName> Events;
        static void Describe(Engine::Schema<Clip>& s) { s.Field("Events", &Clip::Events); }
    };
    Clip clip;
    Engine::ReadContext context("clip.json");
    context.Types = &types;
    Engine::ReadJson(clip, nlohmann::ordered_json::parse(R"({"Events": ["Heal", "Attack"]})"), context);
    ASSERT_EQ(context.Issues().size(), 1u);
    EXPECT_EQ(
        context.Issues()[0].ToString(),
        "clip.json: $.Events[1]: expected the name of a method that a component type offers; none offers "
        "\"Attack\"");
    EXPECT_EQ(clip.Events[0].Name, "Heal");
}

}  // namespace
