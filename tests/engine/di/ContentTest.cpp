// Contexts composed from designer data: the project context from its description asset, a scene file with
// a scene context, an installer asset and a template that carries an object context.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/Content.h"
#include "engine/data/DataIssue.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/di/AssetInstaller.h"
#include "engine/di/ComponentInstaller.h"
#include "engine/di/Context.h"
#include "engine/di/DiTypes.h"
#include "engine/di/HierarchyInjector.h"
#include "engine/di/InstallerRegistry.h"
#include "engine/di/ObjectContext.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "tests/engine/di/Journal.h"
#include "tests/support/RuntimeFixture.h"

namespace DiTest::Content {

using Engine::DiContainer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The path is rooted at ROBOT_SOURCE_DIR, which the build has to define. Fixture("bare") gives
// tests/engine/di/fixtures/bare below it.
std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/engine/di/fixtures" / name;
}

struct LevelStarted {};

class TestSettings : public Engine::AssetInstaller {
public:
    int Value = 0;
    static void Describe(Engine::Schema<TestSettings>& schema) {
        schema.Field("Value", &TestSettings::Value);
    }
    // Binds the loaded asset object itself, not a copy, which is why the tests can compare
    // addresses. IfNotBound lets a record that is already bound keep its place.
    void InstallBindings() override { Container().BindInstance(*this).IfNotBound(); }
};

struct EnemyService {};

class TestProbe : public Engine::Behaviour, public Engine::Injectable<TestProbe> {
public:
    // The references are required, while Enemy may be missing and is then stored as null. The
    // journal line carries the object's name, so the order of lines is the order of injection.
    void Construct(Journal& journal, TestSettings& settings, Engine::SignalBus& bus,
                   Engine::Optional<EnemyService> enemy) {
        Settings = &settings;
        Bus = &bus;
        Enemy = enemy;
        journal.Add("inject " + GetSceneObject().Name());
    }
    TestSettings* Settings = nullptr;
    Engine::SignalBus* Bus = nullptr;
    EnemyService* Enemy = nullptr;
};

// Binds nothing. It gives the data a registered component type that a context can list as its
// installer.
class TestSceneInstaller : public Engine::ComponentInstaller {
public:
    void InstallBindings() override {}
};

class TestEnemyInstaller : public Engine::ComponentInstaller {
public:
    // EnemyService is bound only by this installer, so a probe's Enemy pointer tells whether its
    // container lies at or below the one this ran for.
    void InstallBindings() override { Container().Bind<EnemyService>().AsSingle(); }
};

class JournalInstaller : public Engine::Installer {
public:
    void InstallBindings() override { Container().BindInstance(_journal); }

private:
    // The container hands out this very member, so the installer has to live as long as whatever
    // still writes to the journal.
    Journal _journal;
};

class SignalsInstaller : public Engine::Installer {
public:
    void InstallBindings() override {
        Container().Install<Engine::SignalBusInstaller>();
        // Declared in the same container as the bus. The player's probe, injected further down the
        // tree, must still see the signal as declared.
        Container().DeclareSignal<LevelStarted>();
    }
};

// Passed to both ValidateContent and InstallContent, so that checking and loading know the same
// type names.
void RegisterTypes(Engine::TypeRegistry& types) {
    Engine::RegisterDiTypes(types);
    types.AddAsset<TestSettings>("TestSettings");
    types.AddComponent<TestProbe>("TestProbe");
    types.AddComponent<TestSceneInstaller>("TestSceneInstaller");
    types.AddComponent<TestEnemyInstaller>("TestEnemyInstaller");
}

class ContentTest : public TestSupport::RuntimeFixture {
protected:
    ContentTest() {
        // These names are what a project description refers to. The test of the faulty description
        // expects exactly these two in its list of known names, so another registration here
        // changes that message.
        installers.Register<JournalInstaller>("JournalInstaller");
        installers.Register<SignalsInstaller>("SignalsInstaller");
    }

    Engine::InstallerRegistry installers;
};

TEST_F(ContentTest, TheDesignerDataIsValid) {
    // The issues are formatted and compared with an empty string, so that a failure prints the
    // issues and not just a count.
    EXPECT_EQ(Engine::FormatIssues(Engine::ValidateContent(Fixture("content"), &RegisterTypes)), "");
}

TEST_F(ContentTest, TheProjectAndTheSceneAreComposedFromTheirFiles) {
    // Content comes first: CreateFromContent is given no path and has to find the description
    // through the runtime.
    Engine::AssetDatabase& database = Engine::InstallContent(runtime, Fixture("content"), &RegisterTypes);
    Engine::ProjectContext& project = Engine::ProjectContext::CreateFromContent(runtime, installers);
    auto& projectSettings = database.LoadAsset<TestSettings>("project-settings");
    EXPECT_EQ(&project.Container().Resolve<TestSettings>(), &projectSettings);

    auto operation = runtime.Scenes().LoadSceneAsync("Game");
    // The load is finished by running a frame; the scene is dereferenced right after it.
    Frames(1);
    Engine::Scene& game = *operation->GetScene();
    Journal& journal = project.Container().Resolve<Journal>();
    // The scene's own player comes first, then the enemy's subtree from its root down to the gun.
    EXPECT_THAT(journal.Lines, ElementsAre("inject Player", "inject Enemy", "inject Gun"));

    auto* player = game.Find("Player")->GetComponent<TestProbe>();
    auto* gun = game.Find("Enemy/Gun")->GetComponent<TestProbe>();
    EXPECT_EQ(player->Settings, &projectSettings) << "the record installed higher up counts";
    // The player stands outside the enemy's subtree and gets no EnemyService. The gun is a child
    // of Enemy and gets one.
    EXPECT_EQ(player->Enemy, nullptr);
    EXPECT_NE(gun->Enemy, nullptr);
    EXPECT_TRUE(player->Bus->IsDeclared<LevelStarted>());

    auto* sceneContext = game.Find("SceneContext")->GetComponent<Engine::SceneContext>();
    auto* enemyContext = game.Find("Enemy")->GetComponent<Engine::ObjectContext>();
    EXPECT_EQ(enemyContext->GetContext()->Parent(), sceneContext->GetContext());
    EXPECT_EQ(sceneContext->GetContext()->Parent(), &project.GetContext());

    // A copy of the template made through the scene's container composes a context of its own.
    Engine::SceneObject& copy = Engine::HierarchyInjector::Instantiate(sceneContext->Container(),
                                                                       database.LoadTemplate("enemy"), game);
    auto* copyContext = copy.GetComponent<Engine::ObjectContext>();
    ASSERT_NE(copyContext->GetContext(), nullptr);
    EXPECT_NE(&copyContext->Container(), &enemyContext->Container());
    // The template's list names the template's installer, so cloning has to redirect the entry to
    // the copy. With an empty list, at(0) throws instead of reading past the end.
    EXPECT_EQ(copyContext->Installers.at(0).Get(), copy.GetComponent<TestEnemyInstaller>())
        << "the copy's context lists the copy's installer";
}

TEST_F(ContentTest, AFaultyDescriptionFailsNamingTheEntries) {
    // Installing the content is expected to succeed; the bad entries are reported only when the
    // project context is created from them.
    Engine::InstallContent(runtime, Fixture("faults"), &RegisterTypes);
    try {
        Engine::ProjectContext::CreateFromContent(runtime, installers);
        // FAIL returns from the test, so the check after the catch block is reached only when the
        // error was thrown.
        FAIL() << "expected a data error";
    } catch (const Engine::DataError& error) {
        const std::string file = (Fixture("faults") / "resources/ProjectContext.asset.json").generic_string();
        // Both bad entries arrive in one error, in array order. Indices count from zero, so [1]
        // and [2] are the second and third entries. The assertion also guards the indexing below.
        ASSERT_EQ(error.Issues().size(), 2u);
        EXPECT_EQ(error.Issues()[0].ToString(),
                  file +
                      ": $.Fields.Installers[1]: expected exactly one of \"Installer\" "
                      "(a registered installer name) and \"Asset\" (the identifier of "
                      "an installer asset)");
        // The message quotes the unknown name as it was written, single l included, followed by
        // the registered names.
        EXPECT_EQ(error.Issues()[1].ToString(),
                  file +
                      ": $.Fields.Installers[2].Installer: no installer is registered "
                      "as \"ProjectInstaler\"; known: \"JournalInstaller\", "
                      "\"SignalsInstaller\"");
    }
    EXPECT_EQ(Engine::ProjectContext::Find(runtime), nullptr) << "nothing is half-built";
}

TEST_F(ContentTest, ContentWithoutADescriptionFailsClearly) {
    // A missing description is no obstacle to installing the content. The error comes from
    // creating the project context, and it names the file that was looked for.
    Engine::InstallContent(runtime, Fixture("bare"), &RegisterTypes);
    EXPECT_THAT(
        [&] { Engine::ProjectContext::CreateFromContent(runtime, installers); },
        ::testing::ThrowsMessage<Engine::DataError>(HasSubstr("resources/ProjectContext.asset.json")));
}

}  // namespace DiTest::Content
