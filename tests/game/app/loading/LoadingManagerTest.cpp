/*
 * Checks the loading service's run: load the loader scene, show a view, carry out the steps one
 * after another with progress between them, hide the view and unload the loader. Recording views
 * and steps write to one shared journal, so a single comparison covers both what happened and in
 * which order. Execute only starts a run; the tests advance frames to let it proceed and then read
 * the journal, the log and the open scenes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/Content.h"
#include "engine/loop/GameComposition.h"
#include "game/GameTypes.h"
#include "game/app/loading/LoadingManager.h"
#include "game/app/loading/operations/FuncOperation.h"
#include "game/app/loading/operations/LoadingSceneOperation.h"
#include "game/app/loading/operations/UnloadSceneOperation.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using namespace Kelvadon::Core::LoadingService;
using namespace Kelvadon::Core::LoadingService::Operations;
using ::testing::ElementsAre;

// Shared by the whole file because the service creates the views from templates, leaving the tests
// no object to ask. It outlives each test, so the fixture clears it.
std::vector<std::string> journal;

// A view that writes what the loading service asks of it.
class RecordingView : public LoadingViews::ProgressView {
public:
    RecordingView() = default;

    std::string Kind = "screen";
    // Lets the content set Kind, so one class serves both templates and the journal tells the
    // splash view from the loading screen.
    static void Describe(Engine::Schema<RecordingView>& schema) {
        schema.Field("Kind", &RecordingView::Kind);
    }

    // The entry is written before the wait, so it marks when the call began; the frame after it
    // makes the service truly wait for the view.
    Engine::Task<> Show() override {
        journal.push_back(Kind + " show");
        co_await Engine::NextFrame();
    }
    Engine::Task<> Hide() override {
        journal.push_back(Kind + " hide");
        co_await Engine::NextFrame();
    }
    // Cuts the six decimals of std::to_string to two without rounding: one third is "0.333333" and
    // becomes "0.33".
    void UpdateProgress(float progress) override { journal.push_back(std::to_string(progress).substr(0, 4)); }
};

void RegisterTypes(Engine::TypeRegistry& types) {
    Engine::AllTypesOf(Kelvadon::GameDefinition())(types);
    // The component must be known under this name before content is read, or the view templates
    // could not name it.
    types.AddComponent<RecordingView>("RecordingView");
}

class LoadingManagerTest : public TestSupport::RuntimeFixture {
protected:
    LoadingManagerTest() {
        journal.clear();
        Engine::InstallContent(runtime,
                               std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/game/app/fixtures/flow",
                               &RegisterTypes);
        settings.LoadingSceneIndex = 1;
        settings.LoadingProcessView = Engine::TemplateRef<LoadingViews::LoadingProcessView>("view-recording");
        settings.SplashScreenView = Engine::TemplateRef<LoadingViews::SplashScreenView>("view-splash");
    }

    // A step that writes its name and takes `frames` frames.
    std::shared_ptr<IAsyncOperation> Step(std::string name, int frames = 1) {
        // The lambda is a coroutine, and its captures live in the closure, not in the coroutine's
        // frame. The operation holding it must therefore stay alive until its task has ended.
        return std::make_shared<FuncOperation>([name, frames]() -> Engine::Task<> {
            journal.push_back(name);
            for (int i = 0; i < frames; ++i) {
                co_await Engine::NextFrame();
            }
        });
    }

    bool LoaderLoaded() { return runtime.Scenes().GetSceneByBuildIndex(1) != nullptr; }

    LoadingManager::Settings settings;
};

TEST_F(LoadingManagerTest, RunsTheStepsInOrderBehindTheViewAndUnloadsTheLoaderAfterwards) {
    LoadingManager manager(settings);
    manager.Execute({Step("a"), Step("b", 3), Step("c"), Step("d")}, LoadingViewType::LoadingScreen);
    EXPECT_FALSE(LoaderLoaded()) << "Execute returns before the loader scene has loaded";
    EXPECT_TRUE(journal.empty());

    // Enough frames for the loader scene and the view to appear, yet too few for the steps to
    // finish, as "b" alone takes three.
    Frames(4);
    EXPECT_TRUE(LoaderLoaded());
    Engine::Scene* loader = runtime.Scenes().GetSceneByBuildIndex(1);
    EXPECT_NE(loader->Find("Canvas/RecordingView(Clone)"), nullptr)
        << "the view is placed under the (inactive) canvas";

    Frames(20);
    // Progress follows each step as finished over total, so 1 of 4 gives 0.25. "c" comes after
    // 0.50 although "b" is the slowest, which shows that steps do not overlap.
    EXPECT_THAT(journal, ElementsAre("screen show", "a", "0.25", "b", "0.50", "c", "0.75", "d", "1.00",
                                     "screen hide"));
    EXPECT_FALSE(LoaderLoaded());
    EXPECT_FALSE(log->Contains("Loading failed"));
    EXPECT_FALSE(runtime.App().Failure());
}

TEST_F(LoadingManagerTest, AFailedStepEndsTheRunWithOneErrorLineAndLeavesTheViewUp) {
    LoadingManager manager(settings);
    auto failing = std::make_shared<FuncOperation>([]() -> Engine::Task<> {
        co_await Engine::NextFrame();
        throw std::runtime_error("the level template is missing");
    });
    manager.Execute({Step("a"), failing, Step("c")}, LoadingViewType::LoadingScreen);
    Frames(20);

    // One of three steps finished, hence 0.33. There is no "c" and no hide: the run stops where it
    // failed.
    EXPECT_THAT(journal, ElementsAre("screen show", "a", "0.33"));
    EXPECT_TRUE(LoaderLoaded()) << "the view stays on screen";
    int errors = 0;
    for (const Engine::LogLine& line : log->Lines()) {
        errors += line.Level == Engine::LogLevel::Error ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(
        log->Contains("Loading failed at step 2 of 3 (FuncOperation): the level template is missing"));
    EXPECT_EQ(runtime.App().Failure(), "a loading sequence failed")
        << "the application learns that it cannot go on (a headless run ends on it)";
}

TEST_F(LoadingManagerTest, AnEmptyRunShowsAndHidesTheChosenView) {
    LoadingManager manager(settings);
    // With no steps there is no progress entry either, only show and hide.
    manager.Execute({}, LoadingViewType::SplashScreen);
    Frames(10);
    EXPECT_THAT(journal, ElementsAre("splash show", "splash hide"));
    EXPECT_FALSE(LoaderLoaded());

    // The same manager takes a new run after the last one ended. An empty pointer is reported as a
    // failed step, without a type name since there is no object to name.
    manager.Execute({nullptr}, LoadingViewType::LoadingScreen);
    Frames(10);
    EXPECT_TRUE(log->Contains("Loading failed at step 1 of 1: the step is empty"));
}

TEST_F(LoadingManagerTest, SceneStepsLoadOnlyWhatIsMissingAndMakeTheSceneActive) {
    Engine::Scene* active = runtime.Scenes().GetActiveScene();
    // One step names the scene by the game's constant and the other by text; both must find the
    // same scene, the second without loading it again.
    auto load = std::make_shared<LoadingSceneOperation>(Kelvadon::Core::Scenes::Game);
    auto again = std::make_shared<LoadingSceneOperation>(std::string("Game"));
    LoadingManager manager(settings);
    manager.Execute({load, again}, LoadingViewType::LoadingScreen);
    Frames(20);
    ASSERT_NE(load->LoadedScene(), nullptr);
    EXPECT_EQ(load->LoadedScene(), again->LoadedScene()) << "a loaded scene is not loaded twice";
    EXPECT_EQ(runtime.Scenes().GetActiveScene(), load->LoadedScene());
    EXPECT_NE(runtime.Scenes().GetActiveScene(), active);

    // The 20 frames before this let the first run end, so its manager is free for another.
    manager.Execute({std::make_shared<UnloadSceneOperation>(3)}, LoadingViewType::LoadingScreen);
    Frames(20);
    EXPECT_EQ(runtime.Scenes().GetSceneByBuildIndex(3), nullptr);
}

}  // namespace
