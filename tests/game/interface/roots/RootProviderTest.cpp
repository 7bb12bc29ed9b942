#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/NullReferenceError.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/loop/GameComposition.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameTypes.h"
#include "game/interface/roots/AnimatedActionRouter.h"
#include "game/interface/roots/DelayedActionRouter.h"
#include "game/interface/roots/RootBehavior.h"
#include "game/interface/roots/RootBehaviorRouter.h"
#include "game/interface/roots/TransformRoot.h"
#include "tests/support/RuntimeFixture.h"

namespace Kelvadon::Core::UI {
namespace {

// Panels made from the templates of tests/game/interface/content/roots, driven frame by frame (1/60 s).
class RootProviderTest : public TestSupport::RuntimeFixture {
protected:
    RootProviderTest()
        : database(Engine::InstallContent(
              runtime, std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/game/interface/content",
              Engine::AllTypesOf(Kelvadon::GameDefinition()))) {}

    RootBehavior& Spawn(const char* templateId) {
        Engine::SceneObject& panel = Engine::Instantiate(database.LoadTemplate(templateId), *scene);
        return *panel.GetComponent<RootBehavior>();
    }

    // A callback that counts its runs in `counter`.
    static std::function<void()> Count(int& counter) {
        return [&counter] { ++counter; };
    }

    Engine::AssetDatabase& database;
};

TEST_F(RootProviderTest, CanvasGroupRootFadesInOnEnableAndCountsAsShownOnlyAtFullOpacity) {
    RootBehavior& panel = Spawn("test-fade-panel");
    Engine::SceneObject& content = *panel.GetSceneObject().Find("Content");
    auto& group = *content.GetComponent<Engine::CanvasGroup>();
    // Enabling repaired the missing group reference from the panel's own hierarchy and started the fade.
    EXPECT_TRUE(panel.Root()->IsValid());
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(panel.IsActive());

    int hides = 0;
    Frames(6);
    EXPECT_GT(group.Alpha(), 0.0f);
    EXPECT_LT(group.Alpha(), 1.0f);
    panel.Hide(Count(hides));  // during the fade-in: not shown yet, so nothing happens
    Frames(8);
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_TRUE(panel.IsActive());
    EXPECT_EQ(hides, 0);

    // Two hides before the fade has moved the opacity both start, and each callback runs once.
    panel.Hide(Count(hides));
    panel.Hide(Count(hides));
    Frames(6);
    EXPECT_TRUE(content.ActiveSelf());
    EXPECT_EQ(hides, 0);
    Frames(8);
    EXPECT_EQ(hides, 2);
    EXPECT_FALSE(content.ActiveSelf());
    EXPECT_EQ(group.Alpha(), 0.0f);

    // A hide at once does not stop a running fade-in: its end sets full opacity on the deactivated root.
    int shows = 0;
    panel.Show(Count(shows));
    Frames(3);
    panel.HideInstantly();
    EXPECT_FALSE(content.ActiveSelf());
    Frames(12);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_FALSE(content.ActiveSelf());
    EXPECT_FALSE(panel.IsActive());

    // Shown at once: a show of a root that counts as shown never runs its callback.
    panel.ShowInstantly();
    EXPECT_TRUE(panel.IsActive());
    panel.Show(Count(shows));
    Frames(15);
    EXPECT_EQ(shows, 1);
}

TEST_F(RootProviderTest, TransformRootPlaysItsEffects) {
    RootBehavior& panel = Spawn("test-effects-panel");
    Engine::SceneObject& content = *panel.GetSceneObject().Find("Content");
    Engine::Transform& transform = content.GetTransform();
    // Enabled: the scale effect grows the root from InitialValue 0 to 1 in 0.2 s, linearly.
    EXPECT_TRUE(content.ActiveSelf());
    EXPECT_TRUE(panel.IsActive()) << "a transform root counts as shown from its activation";
    EXPECT_EQ(transform.LocalScale(), glm::vec3(0.0f));
    Frames(6);
    EXPECT_NEAR(transform.LocalScale().x, 0.5f, 1e-4f);
    Frames(6);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f));

    // The move effect takes 0.4 s; a second hide before it ends kills the first move and moves 0.5 up from
    // where the root is; only the second hide's callback runs, then the root is deactivated.
    int first = 0;
    int second = 0;
    panel.Hide(Count(first));
    Frames(12);
    const float halfway = transform.LocalPosition().y;
    EXPECT_NEAR(halfway, 0.25f, 1e-4f);
    panel.Hide(Count(second));
    Frames(24);
    EXPECT_NEAR(transform.LocalPosition().y, halfway + 0.5f, 1e-4f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(content.ActiveSelf());

    // Another kind, set by code: a transform root without effects finishes within the call.
    auto bare = Engine::ByKind<RootProvider>::Make<TransformRoot>();
    bare->Reset(content);
    panel.ChangeType(std::move(bare));
    int shows = 0;
    panel.Show(Count(shows));
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(content.ActiveSelf());

    // An empty provider is refused and the current one kept.
    try {
        panel.ChangeType(Engine::ByKind<RootProvider>());
        FAIL() << "expected a NullReferenceError";
    } catch (const Engine::NullReferenceError& error) {
        EXPECT_STREQ(error.what(), "Root is null!");
    }
    EXPECT_TRUE(panel.IsActive());
}

TEST_F(RootProviderTest, AnimatorRootWaitsForItsRouter) {
    RootBehavior& panel = Spawn("test-animated-panel");
    Engine::SceneObject& content = *panel.GetSceneObject().Find("Content");
    // Enabled: the show activates the sub-root at once; the delayed router reports completion 0.5 s later.
    EXPECT_TRUE(content.ActiveSelf());
    int hides = 0;
    panel.Hide(Count(hides));
    Frames(24);
    EXPECT_TRUE(content.ActiveSelf()) << "deactivated only when the router reports completion";
    runtime.GetTime().SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(hides, 0) << "the delay runs in scaled time";
    runtime.GetTime().SetTimeScale(1.0f);
    Frames(8);
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(content.ActiveSelf());

    // Destroying the router first cancels the pending completion.
    int shows = 0;
    panel.Show(Count(shows));
    Engine::Destroy(*panel.GetSceneObject().GetComponent<DelayedActionRouter>());
    Frames(60);
    EXPECT_EQ(shows, 0);
}

TEST_F(RootProviderTest, AnimatedRouterKeepsOnePendingActionPerSlot) {
    auto& router = scene->CreateObject("Animated").AddComponent<AnimatedActionRouter>();
    std::vector<std::string> calls;
    auto note = [&calls](std::string what) { return [&calls, what] { calls.push_back(what); }; };
    router.Init(note("show trigger"), note("shown"));
    router.Init(note("hide trigger"), note("hidden"));  // replaces the pending "shown"
    router.OnCompleted();
    router.OnCompleted();
    router.OnStarted();
    EXPECT_EQ(calls, (std::vector<std::string>{"show trigger", "hide trigger", "hidden"}));
}

TEST(RootKindsTest, DesignersPickKindsByTheirDisplayNames) {
    EXPECT_EQ(Engine::KindSchemaOf<RootProvider>().NameList(),
              "\"Canvas Group\", \"Animator\", \"Transform\"");
    EXPECT_EQ(Engine::KindSchemaOf<IRootProvider>().NameList(),
              "\"Canvas Group\", \"Animator\", \"Transform\", \"Root Behavior Router\"");
    EXPECT_EQ(Engine::KindSchemaOf<TransformSwitchEffect>().NameList(), "\"Local Move\", \"Scale\"");
    EXPECT_STREQ(DelayedActionRouter::DisplayName, "Delay");
}

TEST_F(RootProviderTest, RootBehaviorRouterActsOnTheBehaviorOfAnotherObject) {
    RootBehavior& panel = Spawn("test-fade-panel");
    RootBehaviorRouter router(panel);
    Frames(15);
    EXPECT_TRUE(router.IsActive());
    int hides = 0;
    router.Hide(Count(hides));
    Frames(15);
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(router.IsActive());
    EXPECT_FALSE(panel.IsActive());
    router.HideInstantly();
    EXPECT_THROW(RootBehaviorRouter().IsActive(), Engine::NullReferenceError);
}

}  // namespace
}  // namespace Kelvadon::Core::UI
