/*
 * Checks which lifecycle calls a behaviour gets, and in which order, as its object is created,
 * switched on and off, updated and destroyed. Recorders attached to scene objects append their
 * calls to one shared journal, and the tests compare that journal with a full expected list, so a
 * missing, extra or misplaced call fails. Frames are mostly 0.001 s long to keep fixed updates out
 * of the lists. Clearing the journal between steps limits each comparison to the calls since the
 * last clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Journal = std::vector<std::string>;
using TestSupport::Recorder;

class LifecycleTest : public TestSupport::RuntimeFixture {
protected:
    // Recorders keep a pointer to this list, so tests empty it in place between steps.
    Journal journal;
};

TEST_F(LifecycleTest, CreatedAndEnabledAtOnceStartOnceBeforeTheFirstUpdate) {
    auto& o = scene->CreateObject("A");
    o.AddComponent<Recorder>(&journal);
    EXPECT_EQ(journal, (Journal{"A:created", "A:enabled"}));
    journal.clear();

    Frames(2, 0.001f);  // too short for a fixed step
    EXPECT_EQ(journal, (Journal{"A:start", "A:update", "A:late", "A:update", "A:late"}));
}

TEST_F(LifecycleTest, DeactivatingAndActivatingAHierarchy) {
    auto& root = scene->CreateObject("Root");
    root.AddComponent<Recorder>(&journal);
    auto& child = root.CreateChild("Child");
    child.AddComponent<Recorder>(&journal);
    auto& hidden = root.CreateChild("Hidden");
    // Switched off before the recorder is added, so even the created call is held back until the
    // object is first activated at the end of the test.
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(&journal);
    journal.clear();

    root.SetActive(false);
    EXPECT_EQ(journal, (Journal{"Root:disabled", "Child:disabled"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag stays set while its parent is off, which is why reactivating the root
    // enables the child again but leaves Hidden off.
    EXPECT_TRUE(child.ActiveSelf());
    journal.clear();

    Frames(1, 0.001f);
    EXPECT_TRUE(journal.empty());

    root.SetActive(true);
    EXPECT_EQ(journal, (Journal{"Root:enabled", "Child:enabled"}));
    journal.clear();
    hidden.SetActive(true);
    EXPECT_EQ(journal, (Journal{"Hidden:created", "Hidden:enabled"}));
}

TEST_F(LifecycleTest, DisabledBehaviourIsCreatedButNotEnabledNorUpdated) {
    auto& o = scene->CreateObject("A");
    // With the object inactive, the behaviour can be disabled before activation would have enabled
    // it; activation then gives the created call alone.
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>(&journal);
    r.SetEnabled(false);
    o.SetActive(true);
    Frames(1, 0.001f);
    EXPECT_EQ(journal, (Journal{"A:created"}));
    journal.clear();
    r.SetEnabled(true);
    Frames(1, 0.001f);
    EXPECT_EQ(journal, (Journal{"A:enabled", "A:start", "A:update", "A:late"}));
}

TEST_F(LifecycleTest, FixedUpdatesRunAsManyTimesAsTheFixedDeltaFits) {
    auto& o = scene->CreateObject("A");
    o.AddComponent<Recorder>(&journal);
    journal.clear();
    // 0.05 / 0.02 = 2.5, so two whole steps run and half a step is left over. The start call comes
    // ahead of the first fixed update.
    runtime.Frame(0.05f);  // fixed delta 0.02: two steps
    EXPECT_EQ(journal, (Journal{"A:start", "A:fixed", "A:fixed", "A:update", "A:late"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto& root = scene->CreateObject("Root");
    root.AddComponent<Recorder>(&journal);
    root.CreateChild("Child").AddComponent<Recorder>(&journal);
    Engine::Ref<Engine::SceneObject> handle(root);
    Frames(1, 0.001f);
    journal.clear();

    Engine::Destroy(root);
    EXPECT_TRUE(handle);
    EXPECT_TRUE(journal.empty());
    Frames(1, 0.001f);
    EXPECT_FALSE(handle);
    // The doomed objects still get their updates in this frame. The disabled calls for the whole
    // hierarchy come before the first destroyed call, parent ahead of child in both groups.
    EXPECT_EQ(journal, (Journal{"Root:update", "Child:update", "Root:late", "Child:late", "Root:disabled",
                                "Child:disabled", "Root:destroyed", "Child:destroyed"}));
    EXPECT_EQ(scene->RootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyAfterADelayAndDestroyOfAComponent) {
    auto& o = scene->CreateObject("A");
    auto& r = o.AddComponent<Recorder>(&journal);
    Engine::Ref<Recorder> component(r);
    Engine::Ref<Engine::SceneObject> object(o);
    Engine::Destroy(o, 0.1f);
    Frames(5);  // 0.083 s
    EXPECT_TRUE(object);
    // Two more frames of the same length bring the total to about 0.117 s, past the 0.1 s delay.
    Frames(2);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);

    auto& b = scene->CreateObject("B");
    auto& rb = b.AddComponent<Recorder>(&journal);
    Engine::Ref<Recorder> handle(rb);
    journal.clear();
    Engine::Destroy(rb);
    Frames(1, 0.001f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(b.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal, (Journal{"B:start", "B:update", "B:late", "B:disabled", "B:destroyed"}));
}

TEST_F(LifecycleTest, ApplicationPauseFocusAndQuitReachActiveBehaviours) {
    auto& o = scene->CreateObject("A");
    o.AddComponent<Recorder>(&journal);
    auto& off = scene->CreateObject("Off");
    off.AddComponent<Recorder>(&journal);
    off.SetActive(false);
    journal.clear();

    runtime.App().SetPaused(true);
    // Setting the same state again must not notify a second time: the journal holds a single
    // paused call.
    runtime.App().SetPaused(true);
    runtime.App().SetFocused(false);
    runtime.App().Quit();
    EXPECT_EQ(journal, (Journal{"A:paused", "A:unfocused"}));
    Frames(1, 0.001f);
    // Quit alone left no entry in the journal; the quit call arrives here, after one more ordinary
    // frame.
    runtime.App().DeliverQuit();
    EXPECT_EQ(journal, (Journal{"A:paused", "A:unfocused", "A:start", "A:update", "A:late", "A:quit"}));
}

}  // namespace
