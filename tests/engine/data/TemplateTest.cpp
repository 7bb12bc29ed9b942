/*
 * Clones object trees with Engine::Instantiate and checks that references and designer events
 * inside a clone lead to the clone's own objects, while assets stay shared. TemplateTest takes its
 * prototypes from the "crate" and "stack" templates. DesignerEventArgumentTest builds them from
 * JSON text through an ObjectBuilder, to cover arguments stored with event calls and the errors
 * they can cause. The last test calls methods by name through the TypeRegistry. The counters of
 * TestHealth, Heals and Created, show which object a call has reached.
 */
#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/data/Content.h"
#include "engine/data/Json.h"
#include "engine/data/LocalIdTable.h"
#include "engine/data/ObjectBuilder.h"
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
    // The prototype stays outside the scene and gets no lifecycle calls: its Created is still 0
    // after the clone's has become 1.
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
    // One poke of the crate's event counts 2 on the clone's health. The prototype's staying at 0
    // shows that the event was redirected to the clone and not merely copied.
    EXPECT_EQ(health->Heals, 2);
    EXPECT_EQ(prototypeHealth->Heals, 0);

    EXPECT_EQ(health->Created, 1);
    EXPECT_EQ(health->EnabledCalls, 1);
    EXPECT_EQ(prototypeHealth->Created, 0);
    Engine::SceneObject* hidden = copy.Find("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_FALSE(hidden->GetComponent<TestHealth>()->Enabled());
    // An inactive object with a disabled component is cloned in that state, and its creation call
    // has not been made.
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
    // The two placements differ: the top crate has a position of its own, while the bottom one
    // keeps (1, 0, 2), the position the crate template gives.
    EXPECT_EQ(top.GetTransform().LocalPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(bottom.GetTransform().LocalPosition(), glm::vec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(stack.GetComponent<TestLink>()->Target.Get(), bottom.GetComponent<TestHealth>());
    // The placed copies refer to themselves, not to the placed template.
    EXPECT_EQ(bottom.Find("Lid")->GetComponent<TestLink>()->Target.Get(), bottom.GetComponent<TestHealth>());

    Engine::SceneObject& copy = Engine::Instantiate(stack, *scene);
    // This reference crosses from the root of the stack into a placed template, and must be
    // redirected to the clone's first child all the same.
    EXPECT_EQ(copy.GetComponent<TestLink>()->Target.Get(), copy.Child(0).GetComponent<TestHealth>());
    // Each placed crate of the copy carries the crate's designer values and refers to itself.
    for (std::size_t i = 0; i < 2; ++i) {
        Engine::SceneObject& crate = copy.Child(i);
        auto* health = crate.GetComponent<TestHealth>();
        ASSERT_NE(health, nullptr);
        EXPECT_EQ(health->_maxHealth, 40);
        auto* link = crate.Find("Lid")->GetComponent<TestLink>();
        EXPECT_EQ(link->Target.Get(), health);
        link->OnPoke.Invoke();
        // Each crate is poked once and must show exactly 2, so a poke that also reached the
        // neighbour would upset one of the two counts.
        EXPECT_EQ(health->Heals, 2);
    }
    EXPECT_EQ(top.GetComponent<TestHealth>()->Heals, 0);
}

// A component without a schema: a clone is freshly constructed.
class Tally : public Engine::Behaviour {
public:
    int Count = 0;
};

TEST_F(TemplateTest, ACloneOfALiveObjectCarriesItsDesignerFieldsAndStartsItsRunTimeStateAfresh) {
    // The source of the second clone below is a live object in the scene, not a prototype, so it
    // has run-time state that must stay behind.
    Engine::SceneObject& live = Engine::Instantiate(database.LoadTemplate("crate"), *scene);
    Frames(1);
    auto& health = *live.GetComponent<TestHealth>();
    health._maxHealth = 55;  // a designer field changed at run time
    live.Find("Lid")->GetComponent<TestLink>()->OnPoke.Invoke();
    ASSERT_EQ(health.Heals, 2);
    // With no schema there is nothing that says which fields to carry over, so the clone's Count
    // is 0 and not 3.
    live.AddComponent<Tally>().Count = 3;

    Engine::SceneObject& copy = Engine::Instantiate(live, *scene);
    auto* copyHealth = copy.GetComponent<TestHealth>();
    ASSERT_NE(copyHealth, nullptr);
    EXPECT_EQ(copyHealth->_maxHealth, 55);
    EXPECT_EQ(copyHealth->Heals, 0) << "run-time state is not copied";
    EXPECT_EQ(copyHealth->Created, 1) << "the clone has lifecycle calls of its own";
    EXPECT_EQ(copy.GetComponent<Tally>()->Count, 0);
    EXPECT_FALSE(copy.Find("Hidden")->GetComponent<TestHealth>()->Enabled());

    // Handles and designer events inside the clone name the clone's objects; assets stay shared.
    auto* copyLink = copy.Find("Lid")->GetComponent<TestLink>();
    EXPECT_EQ(copyLink->Target.Get(), copyHealth);
    EXPECT_EQ(copyLink->Self.Get(), copy.Find("Lid"));
    EXPECT_EQ(copyLink->Coin, &database.LoadAsset<TestCurrency>("gold"));
    copyLink->OnPoke.Invoke();
    EXPECT_EQ(copyHealth->Heals, 2);
    // Still 2 from the poke before cloning: the clone's event did not reach back to the original.
    EXPECT_EQ(health.Heals, 2);
}

// Takes the arguments designer events pass.
class TestReceiver : public Engine::Behaviour {
public:
    // One line for each call, in the order received, so a test can check the order and the
    // arguments together.
    std::vector<std::string> Calls;
    void Toggle(bool on) { Calls.push_back(on ? "toggle on" : "toggle off"); }
    void Add(int amount) { Calls.push_back("add " + std::to_string(amount)); }
    // std::to_string writes six decimals, so 0.5 becomes "0.500000"; the expected text is made
    // with the same function.
    void Scale(float factor) { Calls.push_back("scale " + std::to_string(factor)); }
    void Say(const std::string& text) { Calls.push_back("say " + text); }
    // Takes an asset, which the event's text names by its id. A null coin is recorded as "none".
    void Pay(const TestCurrency* coin) {
        Calls.push_back("pay " + (coin ? std::to_string(coin->StartCount) : "none"));
    }
    // Takes a component, which the event's text names by a local id. Heal is called on it
    // directly, so the argument must not be null.
    void Cure(TestHealth* health) {
        health->Heal();
        Calls.push_back("cure");
    }
};

class DesignerEventArgumentTest : public TemplateTest {
protected:
    // Runs after the base constructor has installed the content, adding to the same registry. The
    // event texts join the two names given here with a dot, as in "TestReceiver.Add".
    DesignerEventArgumentTest() {
        Engine::TypeRegistry::Of(runtime)
            .AddComponent<TestReceiver>("TestReceiver")
            .Method("Toggle", &TestReceiver::Toggle)
            .Method("Add", &TestReceiver::Add)
            .Method("Scale", &TestReceiver::Scale)
            .Method("Say", &TestReceiver::Say)
            .Method("Pay", &TestReceiver::Pay)
            .Method("Cure", &TestReceiver::Cure);
    }

    // Builds a panel whose link's OnPoke holds `calls`; gives the context's problems in `issues`.
    Engine::SceneObject* Build(const std::string& calls, std::string& issues) {
        // TestLink is the third component, which is why the expected error paths begin with
        // $.Components[2]. The ids "receiver" and "health" are what the calls use for targets and
        // component arguments.
        const auto json = Engine::ParseJson(R"({"Name": "Panel", "Components": [
            {"Type": "TestReceiver", "Id": "receiver"}, {"Type": "TestHealth", "Id": "health"},
            {"Type": "TestLink", "Fields": {"OnPoke": )" +
                                            calls + "}}]}");
        Engine::ReadContext context("panel.json");
        Engine::LocalIdTable ids;
        // The context needs the types, local ids and assets before Build runs, since the text
        // names methods, components and assets that are looked up through them.
        context.Types = &Engine::TypeRegistry::Of(runtime);
        context.LocalIds = &ids;
        context.Assets = &database;
        // Collects the finished root objects and owns them, so the panel is built without being
        // placed in a scene.
        Engine::DetachedSink sink(runtime);
        Engine::ObjectBuilder builder(runtime, &database, Engine::TypeRegistry::Of(runtime), context, sink);
        Engine::SceneObject* built = builder.Build(json, nullptr, "Panel");
        // Must come before the issues are formatted, or problems found in the deferred work would
        // be missing from the text.
        context.RunDeferred();
        issues = Engine::FormatIssues(context.Issues());
        if (!sink.Roots().empty()) {
            // The sink is local and would destroy the root on return. Moving the root into the
            // fixture keeps the returned pointer valid for the rest of the test.
            _prototypes.push_back(std::move(sink.Roots().front()));
        }
        return built;
    }

private:
    // Owned by the derived fixture, so the prototypes are destroyed before the runtime they were
    // built with.
    std::vector<std::unique_ptr<Engine::SceneObject>> _prototypes;
};

TEST_F(DesignerEventArgumentTest, EachCallPassesTheArgumentStoredWithItAndAClonePassesItsOwn) {
    std::string issues;
    Engine::SceneObject* prototype = Build(R"([
        {"Target": "receiver", "Method": "TestReceiver.Toggle", "Argument": true},
        {"Target": "receiver", "Method": "TestReceiver.Add", "Argument": -3},
        {"Target": "receiver", "Method": "TestReceiver.Scale", "Argument": 0.5},
        {"Target": "receiver", "Method": "TestReceiver.Say", "Argument": "hi"},
        {"Target": "receiver", "Method": "TestReceiver.Pay", "Argument": "gold"},
        {"Target": "receiver", "Method": "TestReceiver.Cure", "Argument": "health"}])",
                                           issues);
    ASSERT_EQ(issues, "");
    ASSERT_NE(prototype, nullptr);

    Engine::SceneObject& copy = Engine::Instantiate(*prototype, *scene);
    // A single Invoke makes the six calls in the order they are stored.
    copy.GetComponent<TestLink>()->OnPoke.Invoke();
    const int gold = database.LoadAsset<TestCurrency>("gold").StartCount;
    EXPECT_EQ(copy.GetComponent<TestReceiver>()->Calls,
              (std::vector<std::string>{"toggle on", "add -3", "scale " + std::to_string(0.5f), "say hi",
                                        "pay " + std::to_string(gold), "cure"}));
    EXPECT_EQ(copy.GetComponent<TestHealth>()->Heals, 1)
        << "the clone's argument names the clone's component";
    EXPECT_EQ(prototype->GetComponent<TestHealth>()->Heals, 0);

    const auto written =
        Engine::JsonCodec<Engine::DesignerEvent>::Write(copy.GetComponent<TestLink>()->OnPoke);
    // Writing turns the arguments back into what the text held: the second call gives the number,
    // and the fifth gives the asset's id and not its address.
    EXPECT_EQ(written[1]["Argument"], -3);
    EXPECT_EQ(written[4]["Argument"], "gold");
}

TEST_F(DesignerEventArgumentTest, AMissingSuperfluousOrWrongArgumentIsADataError) {
    struct Case {
        // One call object; the loop wraps it in brackets to make the array that OnPoke expects.
        const char* Call;
        // Only a part of the message, searched for in the full text. The case with the unknown
        // asset checks just the path, so its wording is left open.
        const char* Problem;
    };
    const Case cases[] = {
        {R"({"Target": "receiver", "Method": "TestReceiver.Add"})",
         "$.Components[2].Fields.OnPoke[0]: expected \"Argument\": \"TestReceiver.Add\" takes a 32-bit "
         "integer"},
        {R"({"Target": "health", "Method": "TestHealth.Heal", "Argument": 2})",
         "OnPoke[0].Argument: \"TestHealth.Heal\" takes no argument"},
        {R"({"Target": "receiver", "Method": "TestReceiver.Add", "Argument": "three"})",
         "OnPoke[0].Argument: expected a 32-bit integer"},
        {R"({"Target": "receiver", "Method": "TestReceiver.Pay", "Argument": "nothing-by-this-id"})",
         "OnPoke[0].Argument"},
        {R"({"Target": "receiver", "Method": "TestReceiver.Cure", "Argument": "receiver"})",
         "OnPoke[0].Argument: expected TestHealth; \"receiver\" has none"},
    };
    for (const Case& c : cases) {
        // Adds the call's text to a failure message, as the cases share the same check.
        SCOPED_TRACE(c.Call);
        std::string issues;
        Build(std::string("[") + c.Call + "]", issues);
        EXPECT_NE(issues.find(c.Problem), std::string::npos) << issues;
    }
}

TEST_F(TemplateTest, NamedMethodsAreDispatchedToTheComponentsThatOfferThem) {
    auto& types = Engine::TypeRegistry::Of(runtime);
    Engine::SceneObject& object = scene->CreateObject("Robot");
    auto& first = object.AddComponent<TestHealth>();
    object.AddComponent<TestLink>();
    auto& second = object.AddComponent<TestHealth>();
    // The result is the number of components reached: two of the three on this object, as TestLink
    // offers no Heal. A name that nobody offers gives 0 and is not an error.
    EXPECT_EQ(types.DispatchToMethods(object, "Heal"), 2);
    EXPECT_EQ(types.DispatchToMethods(object, "Attack"), 0);
    EXPECT_EQ(first.Heals, 1);
    EXPECT_EQ(second.Heals, 1);

    // An object with more receivers than the dispatch keeps at hand reaches every one, once.
    Engine::SceneObject& crowded = scene->CreateObject("Crowded");
    std::vector<TestHealth*> many;
    for (int i = 0; i < 11; ++i) {
        many.push_back(&crowded.AddComponent<TestHealth>());
    }
    EXPECT_EQ(types.DispatchToMethods(crowded, "Heal"), 11);
    for (TestHealth* health : many) {
        // Checking each component, and not just the total of 11, shows that none was called twice
        // while another was left out.
        EXPECT_EQ(health->Heals, 1);
    }

    struct Clip {
        // Holds method names that are checked against the registered types while reading, so a
        // misspelt name is found when the data is loaded.
        std::vector<Engine::EventMethodName> Events;
        static void Describe(Engine::Schema<Clip>& s) { s.Field("Events", &Clip::Events); }
    };
    Clip clip;
    Engine::ReadContext context("clip.json");
    context.Types = &types;
    // Problems are collected in the context here and not thrown, so the list can be inspected
    // afterwards: "Heal" has been stored even though "Attack" was refused.
    Engine::ReadJson(clip, nlohmann::ordered_json::parse(R"({"Events": ["Heal", "Attack"]})"), context);
    ASSERT_EQ(context.Issues().size(), 1u);
    EXPECT_EQ(
        context.Issues()[0].ToString(),
        "clip.json: $.Events[1]: expected the name of a method that a component type offers; none offers "
        "\"Attack\"");
    EXPECT_EQ(clip.Events[0].Name, "Heal");
}

}  // namespace
