/*
 * Loads scenes with mistakes in their dependency injection and checks that composing them fails
 * with one readable report before any object comes to life. Test components write to a shared
 * Journal through Note when they are injected, created or started, so a test can tell how far a
 * scene got. Most tests build the scene in code and read the failure from the load operation; the
 * last one composes a game from content files and lets the run loop end on the failure. The
 * journal pointer is global, so each fixture sets it before a scene is loaded and clears it
 * afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/ComponentInstaller.h"
#include "engine/di/ConfigurationError.h"
#include "engine/di/Installer.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/loop/GameComposition.h"
#include "engine/loop/RunLoop.h"
#include "tests/engine/di/Journal.h"
#include "tests/support/RuntimeFixture.h"

namespace DiTest::Configuration {

using ::testing::StartsWith;

// What the components of a test did; reset by each fixture.
Journal* journal = nullptr;

// Does nothing without a journal, so a component may call it at a time when no fixture has one
// set.
void Note(const std::string& line) {
    if (journal != nullptr) {
        journal->Add(line);
    }
}

// A component that declares injection and notes its lifecycle calls.
class Counter : public Engine::Behaviour, public Engine::Injectable<Counter> {
public:
    // The parameter is there to make injection need a Journal binding; the note itself goes
    // through the global pointer.
    void Construct(Journal& /*journal*/) { Note("inject " + GetSceneObject().Name()); }

protected:
    void OnCreated() override { Note("created " + GetSceneObject().Name()); }
    void OnStart() override { Note("start " + GetSceneObject().Name()); }
};

// A component without injection.
class Plain : public Engine::Behaviour {
protected:
    void OnCreated() override { Note("created " + GetSceneObject().Name()); }
};

struct Unbound {};

// A component that needs what no container binds.
class Needy : public Engine::Behaviour, public Engine::Injectable<Needy> {
public:
    // Nothing here binds an Unbound, so resolving this parameter is what fails.
    void Construct(Unbound& /*unbound*/) {}

protected:
    void OnCreated() override { Note("created " + GetSceneObject().Name()); }
};

// An installer with a designer reference it cannot do without.
class TargetInstaller : public Engine::ComponentInstaller {
public:
    // The tests never set it, which is the mistake under test.
    Engine::Ref<Engine::SceneObject> Target;
    // The name passed to Required is the one the report shows: "_target is not set".
    void InstallBindings() override { Container().BindInstance(Required(Target, "_target")); }
};

// Offers the Journal binding that Counter asks for, for content that names this installer. Its
// journal is not the one Note writes to.
class JournalInstaller : public Engine::Installer {
public:
    void InstallBindings() override { Container().BindInstance(_journal); }

private:
    Journal _journal;
};

// Used by the fixture for scenes built in code and by the game definition for scenes from files.
// The strings are the names under which content can refer to the components.
void RegisterTypes(Engine::TypeRegistry& types) {
    types.AddComponent<Counter>("Counter");
    types.AddComponent<Plain>("Plain");
    types.AddComponent<Needy>("Needy");
    types.AddComponent<TargetInstaller>("TargetInstaller");
}

// The scene context of a scene, on a root object "Context", with `installers` listed.
Engine::SceneContext& AddContext(Engine::Scene& scene) {
    // Returns the component so that a caller can add installers to it. The object's name,
    // "Context", appears in the reports.
    return scene.CreateObject("Context").AddComponent<Engine::SceneContext>();
}

struct Mistake {
    const char* Name;
    std::function<void(Engine::Scene&)> Populate;
    // The whole report, or its start (the container's own reason follows it).
    std::string Report;
    // False for a missing binding, where the report goes on with text that the test does not pin
    // down.
    bool WholeReport;
};

class ConfigurationMistakeTest : public TestSupport::RuntimeFixture,
                                 public ::testing::WithParamInterface<Mistake> {
protected:
    // The base class is built first, so the runtime exists by now. Binding notes in the project
    // context means that a Counter in a composed scene finds its Journal, and a failure comes from
    // the mistake under test alone.
    ConfigurationMistakeTest() {
        journal = &notes;
        RegisterTypes(Engine::TypeRegistry::Of(runtime));
        Engine::ProjectContext::Create(
            runtime, [this](Engine::DiContainer& container) { container.BindInstance(notes); });
    }
    // The members of this class are destroyed before the base with its runtime, so the pointer
    // must be cleared while notes still exists.
    ~ConfigurationMistakeTest() override { journal = nullptr; }

    Journal notes;
};

TEST_P(ConfigurationMistakeTest, IsReportedOnceWhenTheSceneIsComposedNamingTheObject) {
    const Mistake& mistake = GetParam();
    runtime.Scenes().SetBuildList({{"Level", [&](Engine::Scene& scene) { mistake.Populate(scene); }}});
    auto operation = runtime.Scenes().LoadSceneAsync("Level");
    // One frame is enough for the load to finish, and a load that failed counts as done too.
    Frames(1);
    ASSERT_TRUE(operation->IsDone());
    ASSERT_TRUE(operation->Failure()) << "the scene was composed in spite of the mistake";
    try {
        // The failure is held as an exception_ptr, so it has to be thrown again to learn its type
        // and text.
        std::rethrow_exception(operation->Failure());
    } catch (const Engine::ConfigurationError& error) {
        const std::string report = error.what();
        if (mistake.WholeReport) {
            EXPECT_EQ(report, mistake.Report);
        } else {
            EXPECT_THAT(report, StartsWith(mistake.Report));
        }
        // Every row has a single mistake, so a line break would mean that it was reported twice or
        // that others were added.
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 0) << "one line: " << report;
    } catch (const std::exception& error) {
        FAIL() << "not a configuration error: " << error.what();
    }
    // Further frames give objects left behind by the failed load the chance to be created or
    // started. Notes of an injection are not counted, as those can come before the failure.
    Frames(3);
    const bool anyCreated = std::any_of(notes.Lines.begin(), notes.Lines.end(), [](const std::string& line) {
        return line.starts_with("created") || line.starts_with("start");
    });
    EXPECT_FALSE(anyCreated) << "no object of the scene came to life";
}

// Objects are named by their path from the root, as in "Hud/Counter". In the second case there is
// no context at all, and Plain goes unreported because it declares no injection. In the third
// there is a context, but it cannot supply what Needy asks for.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, ConfigurationMistakeTest,
    ::testing::Values(
        Mistake{"AnUnsetDesignerReference",
                [](Engine::Scene& scene) {
                    Engine::SceneContext& context = AddContext(scene);
                    context.Installers.push_back(&context.GetSceneObject().AddComponent<TargetInstaller>());
                    scene.CreateObject("Hud").CreateChild("Counter").AddComponent<Counter>();
                },
                "TargetInstaller on \"Context\": _target is not set", true},
        Mistake{"AComponentThatNoContextInjects",
                [](Engine::Scene& scene) {
                    scene.CreateObject("Camera").AddComponent<Plain>();
                    scene.CreateObject("Hud").CreateChild("Counter").AddComponent<Counter>();
                },
                "Counter on \"Hud/Counter\": declares injection but was never injected (no context composes "
                "its object)",
                true},
        Mistake{"AMissingBinding",
                [](Engine::Scene& scene) {
                    AddContext(scene);
                    scene.CreateObject("Enemies").CreateChild("Enemy").AddComponent<Needy>();
                },
                "Needy on \"Enemies/Enemy\": missing binding: nothing bound to", false}),
    [](const ::testing::TestParamInfo<Mistake>& info) { return std::string(info.param.Name); });

// Two components without a context give two lines in one error, so all of them can be mended at
// once. A root object is named without a slash.
TEST_F(ConfigurationMistakeTest, EveryComponentNoContextInjectsHasItsLine) {
    runtime.Scenes().SetBuildList({{"Level", [](Engine::Scene& scene) {
                                        scene.CreateObject("A").AddComponent<Counter>();
                                        scene.CreateObject("B").CreateChild("C").AddComponent<Counter>();
                                    }}});
    auto operation = runtime.Scenes().LoadSceneAsync("Level");
    Frames(1);
    ASSERT_TRUE(operation->Failure());
    try {
        std::rethrow_exception(operation->Failure());
    } catch (const Engine::ConfigurationError& error) {
        EXPECT_EQ(
            std::string(error.what()),
            "Counter on \"A\": declares injection but was never injected (no context composes its object)\n"
            "Counter on \"B/C\": declares injection but was never injected (no context composes its "
            "object)");
    }
}

TEST_F(ConfigurationMistakeTest, AComposedSceneHasNothingToReport) {
    runtime.Scenes().SetBuildList(
        {{"Level", [](Engine::Scene& scene) {
              AddContext(scene);
              scene.CreateObject("Hud").CreateChild("Counter").AddComponent<Counter>();
          }}});
    auto operation = runtime.Scenes().LoadSceneAsync("Level");
    Frames(2);
    ASSERT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Failure());
    // The exact order is the contract: injection comes before OnCreated, so a component can use
    // its dependencies there, and OnStart comes last. These lines hold the object's own name and
    // not its path.
    EXPECT_THAT(notes.Lines, ::testing::ElementsAre("inject Counter", "created Counter", "start Counter"));
}

// The composition a run starts with: the first scene holds a component that no context injects.
class UninjectedAtStartTest : public ::testing::Test {
protected:
    // Has no runtime of its own; the test makes one locally, which is gone before notes is
    // destroyed.
    UninjectedAtStartTest() { journal = &notes; }
    ~UninjectedAtStartTest() override { journal = nullptr; }
    Journal notes;
};

TEST_F(UninjectedAtStartTest, TheRunEndsBeforeTheSceneComesToLife) {
    Engine::Runtime runtime;
    Engine::GameDefinition game{&RegisterTypes, [](Engine::InstallerRegistry& installers) {
                                    installers.Register<JournalInstaller>("JournalInstaller");
                                }};
    const std::filesystem::path content =
        std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/engine/di/fixtures/uninjected";
    // The content passes validation, so the missing context is found only when the scene is
    // composed.
    ASSERT_TRUE(Engine::ValidateGameContent(content, game).empty());
    Engine::ComposeGame(runtime, content, game);

    Engine::RunLoopOptions loop;
    loop.EndOnFailure = true;
    // A limit for the case that no failure comes: the run would then stop after 60 frames and fail
    // the checks below instead of hanging.
    loop.MaxFrames = 60;
    const Engine::RunLoopResult result = Engine::RunFrames(runtime, loop);
    EXPECT_TRUE(result.EndedByFailure);
    EXPECT_EQ(result.Frames, 1) << "the run ends with the frame that composes the scene";
    // Must stop the test here if there is no failure, because the next check dereferences it.
    ASSERT_TRUE(runtime.App().Failure());
    EXPECT_EQ(
        *runtime.App().Failure(),
        "Counter on \"Hud/Counter\": declares injection but was never injected (no context composes its "
        "object)");
    // Stricter than the check for scenes built in code: not even an injection may have been noted.
    EXPECT_TRUE(notes.Lines.empty()) << "no object of the scene came to life";
    runtime.Shutdown();
}

}  // namespace DiTest::Configuration
