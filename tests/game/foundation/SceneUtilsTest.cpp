/*
 * Checks the helpers that look up loaded scenes, load them, wait for one to become active and find
 * a component on a scene's root objects. The fixture registers four buildable scenes beside the
 * run-time scene that is already loaded. Loads and waits make progress only when frames run, so
 * tests start the operation, advance with Frames and then look at the task.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "game/foundation/SceneUtils.h"
#include "game/foundation/extensions/SceneExtensions.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Kelvadon::Utils::SceneUtils;
using Kelvadon::Utils::Extensions::SceneExtensions;

// Marker component with no behaviour, used to tell which root object a lookup returned.
class Root : public Engine::Behaviour {};

class SceneUtilsTest : public TestSupport::RuntimeFixture {
protected:
    // The position in the list is the build index, so Popups is 2 and Game is 3; the tests use
    // these numbers directly. Only Popups creates an object when it loads.
    SceneUtilsTest() {
        runtime.Scenes().SetBuildList({{"Startup", {}},
                                       {"Loader", {}},
                                       {"Popups", [](Engine::Scene& s) { s.CreateObject("Canvas"); }},
                                       {"Game", {}}});
    }

    // The load finishes during the next frame, so the scene can be fetched only after Frames(1).
    // The operation has to be kept until then to give the scene.
    Engine::Scene& Load(int buildIndex) {
        auto op = runtime.Scenes().LoadSceneAsync(buildIndex);
        Frames(1);
        return *op->GetScene();
    }
};

TEST_F(SceneUtilsTest, IsSceneLoadedByExactNameAndByBuildIndex) {
    Load(3);
    EXPECT_TRUE(SceneUtils::IsSceneLoaded("Game"));
    EXPECT_TRUE(SceneUtils::IsSceneLoaded("Test"));  // the fixture's run-time scene
    // Names must match in full and in case: neither a different capital nor a mere prefix counts.
    EXPECT_FALSE(SceneUtils::IsSceneLoaded("game"));
    EXPECT_FALSE(SceneUtils::IsSceneLoaded("Gam"));
    EXPECT_FALSE(SceneUtils::IsSceneLoaded("Popups"));

    EXPECT_TRUE(SceneUtils::IsSceneLoaded(3));
    EXPECT_FALSE(SceneUtils::IsSceneLoaded(2));
    EXPECT_TRUE(SceneUtils::IsSceneLoaded(-1));  // a run-time scene has no build index
    // The overload that takes the enum must agree with the integer one for each build index,
    // loaded or not.
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(SceneUtils::IsSceneLoaded(static_cast<Kelvadon::Core::Scenes>(index)),
                  SceneUtils::IsSceneLoaded(index))
            << index;
    }
}

TEST_F(SceneUtilsTest, GetSceneIndexGivesTheBuildIndexOrMinusOne) {
    Load(2);
    EXPECT_EQ(SceneUtils::GetSceneIndex("Popups"), 2);
    EXPECT_EQ(SceneUtils::GetSceneIndex("Game"), -1);  // in the build list but not loaded
    // This scene is loaded but its own build index is -1, so a result of -1 does not prove that a
    // scene is absent.
    EXPECT_EQ(SceneUtils::GetSceneIndex("Test"), -1);
}

TEST_F(SceneUtilsTest, HasSceneBeginningWithComparesTheTrimmedName) {
    // Blanks and the tab around the name are ignored for the comparison, which sees "Level 1". The
    // prefix itself is not trimmed.
    Engine::Scene& level = runtime.Scenes().CreateScene("  Level 1 \t");
    Engine::Scene* found = nullptr;
    EXPECT_TRUE(SceneUtils::HasSceneBeginningWith("Lev", found));
    EXPECT_EQ(found, &level);
    EXPECT_TRUE(SceneUtils::HasSceneBeginningWith("Level 1", found));
    EXPECT_EQ(found, &level);

    EXPECT_FALSE(SceneUtils::HasSceneBeginningWith("Level 1 ", found));  // the trailing blank was trimmed
    EXPECT_EQ(found, nullptr);
    // Set again so that the null below shows a failed search clears the out parameter. The search
    // is case-sensitive.
    found = &level;
    EXPECT_FALSE(SceneUtils::HasSceneBeginningWith("lev", found));
    EXPECT_EQ(found, nullptr);

    EXPECT_TRUE(SceneUtils::HasSceneBeginningWith("", found));
    EXPECT_EQ(found, runtime.Scenes().GetSceneAt(0));
}

TEST_F(SceneUtilsTest, LoadingSceneAsyncLoadsAdditivelyAndGivesTheScene) {
    Engine::Task<Engine::Scene*> loading = SceneUtils::LoadingSceneAsync(2);
    EXPECT_FALSE(loading.IsCompleted());
    Frames(1);
    ASSERT_TRUE(loading.IsCompleted());
    Engine::Scene* popups = loading.Result();
    ASSERT_NE(popups, nullptr);
    EXPECT_EQ(popups->Name(), "Popups");
    EXPECT_EQ(popups->BuildIndex(), 2);
    EXPECT_EQ(runtime.Scenes().SceneCount(), 2);  // the test scene stays
    EXPECT_TRUE(SceneUtils::IsSceneLoaded("Test"));

    // No test for a loaded scene: a second copy is loaded.
    Engine::Task<Engine::Scene*> again = SceneUtils::LoadingSceneAsync(2);
    Frames(1);
    ASSERT_TRUE(again.IsCompleted());
    // The test scene and two copies of Popups. A caller that wants a single copy has to check
    // IsSceneLoaded first.
    EXPECT_EQ(runtime.Scenes().SceneCount(), 3);
}

TEST_F(SceneUtilsTest, LoadingSceneAsyncPassesAFailureToTheAwaitingCaller) {
    Engine::Task<Engine::Scene*> loading = SceneUtils::LoadingSceneAsync(9);
    // The build list ends at index 3, so the load fails at once and the task is complete without a
    // frame. The error stays in the task until Result throws it.
    ASSERT_TRUE(loading.IsCompleted());
    EXPECT_THROW(loading.Result(), std::out_of_range);
}

TEST_F(SceneUtilsTest, WaitSceneActivatedCompletesAtTheNextUpdateAtTheEarliest) {
    Engine::Scene& game = Load(3);
    // Fixes which scene is active before the waits begin: the run-time scene, whose build index is
    // -1.
    ASSERT_TRUE(runtime.Scenes().SetActiveScene(*scene));

    // The condition holds already, yet the task completes only with the next frame, so code after
    // the wait does not run within the call.
    Engine::Task<> activeAlready = SceneUtils::WaitSceneActivated(-1);
    EXPECT_FALSE(activeAlready.IsCompleted());
    Engine::Task<> gameActive = SceneUtils::WaitSceneActivated(3);
    Frames(1);
    EXPECT_TRUE(activeAlready.IsCompleted());
    EXPECT_FALSE(gameActive.IsCompleted());
    // Game is loaded all this time; being loaded does not end the wait, only becoming active does.
    Frames(5);
    EXPECT_FALSE(gameActive.IsCompleted());

    runtime.Scenes().SetActiveScene(game);
    Frames(1);
    EXPECT_TRUE(gameActive.IsCompleted());
}

TEST_F(SceneUtilsTest, GetRootLooksAtTheRootObjectsThemselves) {
    // Created first and then switched off, so it wins when inactive roots count and is skipped
    // when the flag asks for active ones only.
    auto& inactive = scene->CreateObject("Inactive");
    auto& inactiveRoot = inactive.AddComponent<Root>();
    inactive.SetActive(false);
    auto& parent = scene->CreateObject("Parent");
    // Sits one level down, between the two root candidates, so a search that went into children
    // would return this one in place of the active root.
    parent.CreateChild("Child").AddComponent<Root>();
    auto& active = scene->CreateObject("Active");
    auto& activeRoot = active.AddComponent<Root>();

    EXPECT_EQ(SceneExtensions::GetRoot<Root>(*scene, false), &inactiveRoot);
    EXPECT_EQ(SceneExtensions::GetRoot<Root>(*scene, true), &activeRoot);

    active.SetActive(false);
    EXPECT_EQ(SceneExtensions::GetRoot<Root>(*scene, true), nullptr);  // the child's is never found
    // A lookup by base class also matches derived components, and the first root in creation order
    // wins.
    EXPECT_EQ(SceneExtensions::GetRoot<Engine::Behaviour>(*scene, false), &inactiveRoot);
}

}  // namespace
