/*
 * Checks that navigation components can be set up from JSON, written back, and carried into the
 * scene by instantiating a prototype. Malformed JSON throws as it is read, with the file and path
 * in the message. Values of the right type but out of range are accepted by the read and reported
 * in the log once the prototype is instantiated. The types have to be registered with the runtime
 * before any of this, which the fixture's constructor does.
 */
#include <gtest/gtest.h>

#include "engine/data/Json.h"
#include "engine/data/TypeRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationTypes.h"
#include "tests/engine/navigation/NavTestLevel.h"
#include "tests/support/RuntimeFixture.h"

namespace Engine {
namespace {

class NavMeshDesignerFieldsTest : public TestSupport::RuntimeFixture {
protected:
    // The base fixture is constructed first, so the runtime already exists here.
    NavMeshDesignerFieldsTest() { RegisterNavigationTypes(TypeRegistry::Of(runtime)); }
};

TEST_F(NavMeshDesignerFieldsTest, FieldsReadAndWriteInDeclarationOrder) {
    // A detached prototype stands outside the scene; the bake is checked on its clone further
    // down.
    auto prototype = SceneObject::CreateDetached(runtime, "Robot");
    NavMeshAgent& agent = prototype->AddComponent<NavMeshAgent>();
    EXPECT_EQ(ToJson(agent),
              R"({"Speed":3.5,"AngularSpeed":120.0,"Acceleration":8.0,"StoppingDistance":0.0})");
    // The keys come in another order than the fields and two are left out, so matching must go by
    // name. The whole number 5 is accepted for a float.
    FromJson(agent, R"({"StoppingDistance":1.5,"Speed":5})");
    EXPECT_EQ(agent.Speed(), 5.0f);
    EXPECT_EQ(agent.StoppingDistance(), 1.5f);
    EXPECT_EQ(agent.AngularSpeed(), 120.0f) << "an absent key keeps its value";

    NavMeshSource& source = prototype->AddComponent<NavMeshSource>();
    // Besides testing the round trip, this source gives the clone's surface geometry to bake.
    FromJson(source, R"({"Center":[0,-0.1,0],"Size":[8,0.2,6]})");
    EXPECT_EQ(ToJson(source), R"({"Center":[0.0,-0.1,0.0],"Size":[8.0,0.2,6.0]})");

    NavMeshSurface& surface = prototype->AddComponent<NavMeshSurface>();
    // A nested object is merged the same way: only the two settings named here change, and the
    // full output below shows the rest at their defaults.
    FromJson(surface, R"({"Settings":{"AgentRadius":0.25,"AgentMaxSlope":30}})");
    EXPECT_EQ(surface.Settings().AgentRadius, 0.25f);
    EXPECT_EQ(surface.Settings().AgentMaxSlope, 30.0f);
    EXPECT_EQ(ToJson(surface),
              R"({"Settings":{"AgentRadius":0.25,"AgentHeight":2.0,"AgentMaxClimb":0.4,"AgentMaxSlope":30.0,)"
              R"("CellSize":0.125,"CellHeight":0.05,"MinRegionArea":2.0}})");

    // The clone keeps what was read and bakes with it.
    SceneObject& clone = Instantiate(*prototype, *scene);
    EXPECT_EQ(clone.GetComponent<NavMeshAgent>()->Speed(), 5.0f);
    const NavMeshSurface* baked = clone.GetComponent<NavMeshSurface>();
    ASSERT_NE(baked->Data(), nullptr);
    // Looks at the settings stored with the baked data, which proves that the bake used 0.25 and
    // not the default radius.
    EXPECT_EQ(baked->Data()->Settings().AgentRadius, 0.25f);
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(NavMeshDesignerFieldsTest, MalformedFieldsNameFileAndPath) {
    auto prototype = SceneObject::CreateDetached(runtime, "Level");
    NavMeshSurface& surface = prototype->AddComponent<NavMeshSurface>();
    NavMeshAgent& agent = prototype->AddComponent<NavMeshAgent>();
    // The reads are wrapped in lambdas so that each one throws inside the loop's try block, not
    // while the table is built. They capture by reference, so the components must outlive the
    // table.
    const struct {
        std::function<void()> Read;
        const char* Message;
    } cases[] = {
        {[&] { FromJson(surface, R"({"Settings":{"CellSize":"fine"}})", {"level.json"}); },
         "level.json: $.Settings.CellSize: expected a number"},
        {[&] { FromJson(agent, R"({"Radius":1})", {"robot.json"}); },
         R"(robot.json: $.Radius: unknown key; expected one of "Speed", "AngularSpeed")"},
    };
    for (const auto& c : cases) {
        try {
            c.Read();
            ADD_FAILURE() << "no error for " << c.Message;
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
}

TEST_F(NavMeshDesignerFieldsTest, OutOfRangeValuesAreReportedOnCreation) {
    auto prototype = SceneObject::CreateDetached(runtime, "Level");
    // Valid floor geometry, so that a bake can still succeed once the wall is rejected.
    NavTest::AddFloor(*prototype, 5.0f);
    SceneObject& wall = prototype->CreateChild("Wall");
    FromJson(wall.AddComponent<NavMeshSource>(), R"({"Size":[1,-2,4]})");
    prototype->AddComponent<NavMeshSurface>();
    SceneObject& robot = prototype->CreateChild("Robot");
    // Reading -2 does not throw, although SetSpeed throws for a negative value; the range check
    // comes at instantiation.
    FromJson(robot.AddComponent<NavMeshAgent>(), R"({"Speed":-2})");

    SceneObject& level = Instantiate(*prototype, *scene);
    // One error for the wall and one for the robot. Being an assertion, it also stops the test
    // before Lines()[0] could index an empty log.
    ASSERT_EQ(log->Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log->Contains("NavMeshSource on 'Wall' has a negative Size")) << log->Lines()[0].Text;
    EXPECT_TRUE(log->Contains("NavMeshAgent on 'Robot': Speed must be a finite value >= 0, got -2"));
    EXPECT_NE(level.GetComponent<NavMeshSurface>()->Data(), nullptr) << "the other sources still bake";
    // A rejected speed falls back to 0, not to the default of 3.5, so the agent stands still.
    EXPECT_EQ(level.Find("Robot")->GetComponent<NavMeshAgent>()->Speed(), 0.0f);
}

}  // namespace
}  // namespace Engine
