/*
 * Drives the scene manager one frame at a time and checks when loads and unloads finish, which
 * scene is active and which lifecycle calls run. Requests return at once and take effect in a
 * later call to Frame, so the tests ask first, run a frame and then look. Scenes are filled by
 * build callbacks that add a recorder, and those recorders write into one journal that shows the
 * order of calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/PersistentObject.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/RuntimeFixture.h"

namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        // Makes the build callback for a scene. The callback runs when the scene is built, long
        // after this constructor, so it keeps the fixture pointer and a pointer to the name, which
        // has to be a string literal or something else that lives as long.
        auto populate = [this](const char* objectName) {
            return [this, objectName](Engine::Scene& scene) {
                scene.CreateObject(objectName).AddComponent<TestSupport::Recorder>(&journal);
            };
        };
        // The position in this list is the build index: Startup is 0, Loader 1, Popups 2 and Game
        // 3. Popups has an empty callback.
        runtime.Scenes().SetBuildList({{"Startup", populate("Boot")},
                                       {"Loader", populate("Spinner")},
                                       {"Popups", {}},
                                       {"Game", populate("Level")}});
    }

    // Declared before the runtime so that it is destroyed after it: recorders still alive then
    // hold a pointer to this journal.
    std::vector<std::string> journal;
    Engine::Runtime runtime;
};

TEST_F(SceneManagerTest, LoadCompletesOnALaterFrameAndUnloadRunsTheDestroyedCalls) {
    auto& scenes = runtime.Scenes();
    auto op = scenes.LoadSceneAsync(3);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(scenes.SceneCount(), 0);

    runtime.Frame(0.001f);
    ASSERT_TRUE(op->IsDone());
    Engine::Scene* game = op->GetScene();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Name(), "Game");
    EXPECT_EQ(game->BuildIndex(), 3);
    EXPECT_EQ(scenes.GetActiveScene(), game);
    // One frame finishes the load and takes the new object from created through to its first late
    // update.
    EXPECT_EQ(journal, (std::vector<std::string>{"Level:created", "Level:enabled", "Level:start",
                                                 "Level:update", "Level:late"}));
    journal.clear();

    auto unload = scenes.UnloadSceneAsync("Game");
    EXPECT_FALSE(unload->IsDone());
    runtime.Frame(0.001f);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(scenes.SceneCount(), 0);
    EXPECT_EQ(scenes.GetActiveScene(), nullptr);
    // The scene still gets its update and late update in the frame that unloads it; disabled and
    // destroyed come after them.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Level:update", "Level:late", "Level:disabled", "Level:destroyed"}));
}

TEST_F(SceneManagerTest, AdditiveLoadsByIndexAndNameKeepLoadOrder) {
    auto& scenes = runtime.Scenes();
    // Without a mode the load is additive. Both requests finish in the same frame, and the scene
    // loaded first stays active.
    scenes.LoadSceneAsync("Startup");
    scenes.LoadSceneAsync(1);
    runtime.Frame(0.001f);
    ASSERT_EQ(scenes.SceneCount(), 2);
    EXPECT_EQ(scenes.GetSceneAt(0)->Name(), "Startup");
    EXPECT_EQ(scenes.GetSceneAt(1)->Name(), "Loader");
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Startup");
    EXPECT_EQ(scenes.GetSceneByBuildIndex(1), scenes.GetSceneByName("Loader"));
    EXPECT_TRUE(scenes.SetActiveScene(*scenes.GetSceneAt(1)));
    EXPECT_EQ(scenes.GetActiveScene()->BuildIndex(), 1);

    // Single mode replaces both loaded scenes, so the count drops from 2 to 1.
    scenes.LoadSceneAsync(3, Engine::LoadSceneMode::Single);
    runtime.Frame(0.001f);
    ASSERT_EQ(scenes.SceneCount(), 1);
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Game");

    // The build list has indices 0 to 3, so 4 is the first one past its end.
    EXPECT_THROW(scenes.LoadSceneAsync(4), std::out_of_range);
    EXPECT_THROW(scenes.LoadSceneAsync("Missing"), std::out_of_range);
    // Index 0 is in the build list but Startup is no longer loaded, which is a different error
    // from an unknown scene.
    EXPECT_THROW(scenes.UnloadSceneAsync(0), std::invalid_argument);
}

TEST_F(SceneManagerTest, LoadsCanBeAwaited) {
    std::vector<std::string> steps;
    // The coroutine reaches its captures through the lambda object, so the lambda is kept in a
    // named local that outlives the task.
    auto flow = [&]() -> Engine::Task<> {
        auto op = co_await runtime.Scenes().LoadSceneAsync(3);
        steps.push_back("loaded " + op->GetScene()->Name() + " at frame " +
                        std::to_string(runtime.GetTime().FrameCount()));
        co_await runtime.Scenes().UnloadSceneAsync(3);
        steps.push_back("unloaded at frame " + std::to_string(runtime.GetTime().FrameCount()));
    };
    auto task = flow();
    // Two frames are enough: the load ends in frame 1, the resumed flow asks for the unload, and
    // that ends in frame 2. The spare frames would show a late step in the recorded numbers.
    for (int i = 0; i < 4; ++i) {
        runtime.Frame(0.001f);
    }
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(steps, (std::vector<std::string>{"loaded Game at frame 1", "unloaded at frame 2"}));
}

TEST_F(SceneManagerTest, SceneBuiltIsRaisedBeforeTheLifecycleCalls) {
    std::vector<std::string> order;
    runtime.Scenes().SceneBuilt.SubscribeForever([&](Engine::Scene& s) {
        // The journal size is read at the moment of the event, so 0 proves that no recorder had
        // been called yet.
        order.push_back("built " + s.Name() + " with " + std::to_string(journal.size()) + " calls");
    });
    runtime.Scenes().LoadSceneAsync(0);
    runtime.Frame(0.001f);
    EXPECT_EQ(order, std::vector<std::string>{"built Startup with 0 calls"});
}

}  // namespace

namespace {

TEST_F(SceneManagerTest, APersistentObjectOutlivesTheSceneItCameFromAndEndsWithTheRuntime) {
    auto& scenes = runtime.Scenes();
    scenes.LoadSceneAsync(0);
    runtime.Frame(0.001f);
    Engine::Scene* startup = scenes.GetSceneByBuildIndex(0);
    ASSERT_NE(startup, nullptr);
    Engine::SceneObject& saver = startup->CreateObject("Saver");
    saver.CreateChild("Part");
    saver.AddComponent<Engine::PersistentObject>();
    // Part has a parent, so it cannot be moved on its own.
    EXPECT_THROW(scenes.MakePersistent(saver.Child(0)), std::invalid_argument) << "only root objects";
    runtime.Frame(0.001f);

    ASSERT_NE(scenes.PersistentScene(), nullptr);
    EXPECT_EQ(saver.GetScene(), scenes.PersistentScene());
    EXPECT_EQ(scenes.GetActiveScene(), startup)
        << "making an object persistent leaves the active scene alone";
    // The reference tests false once its object is gone, which a plain C++ reference such as saver
    // cannot tell.
    Engine::Ref<Engine::SceneObject> kept = &saver;

    scenes.UnloadSceneAsync(0);
    scenes.LoadSceneAsync(3);
    runtime.Frame(0.001f);
    runtime.Frame(0.001f);
    EXPECT_TRUE(kept);
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Game")
        << "the persistent scene is no fallback while others exist";
    // Finding the child by its path shows that the whole subtree moved with its root.
    EXPECT_NE(scenes.PersistentScene()->Find("Saver/Part"), nullptr);

    // Shutdown ends the persistent scene too. From here saver must not be touched, so the check
    // goes through kept.
    runtime.Shutdown();
    EXPECT_FALSE(kept);
}

}  // namespace
