/*
 * Plays single clips through the Animation component, without a controller or states. The tests
 * add it to a scene object, start a clip by default or by name, step frames and read whether it
 * still plays. An EventReceiver on the same object records the events of the clip with the frame
 * they came in.
 */
#include "engine/animation/Animation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "tests/engine/animation/EventReceiver.h"
#include "tests/support/RuntimeFixture.h"

namespace Engine {
namespace {

using AnimationTest::EventReceiver;
using ::testing::ElementsAre;

class LegacyAnimationTest : public TestSupport::RuntimeFixture {
protected:
    // Registered before a test body runs, so that clip events can find the receiver's methods by
    // name.
    LegacyAnimationTest() { EventReceiver::Register(TypeRegistry::Of(runtime)); }
};

TEST_F(LegacyAnimationTest, PlaysItsDefaultClipToTheEndWithTheEvents) {
    const AnimationClip pop("popup", 0.5f, false, {{0.25f, "Middle"}, {0.5f, "End"}});
    SceneObject& popup = scene->CreateObject("Popup");
    Animation& animation = popup.AddComponent<Animation>(&pop);
    EventReceiver& receiver = popup.AddComponent<EventReceiver>();
    EXPECT_EQ(animation.Clip()->Length(), 0.5f);
    EXPECT_FALSE(animation.IsPlaying());

    ASSERT_TRUE(animation.Play());
    EXPECT_TRUE(animation.IsPlaying("popup"));
    // The event at 0.25 s falls in frame 3, from 0.2 to 0.3 s. Frame 5 reaches 0.5 s, where an
    // event lying exactly on the end is still raised before the clip stops.
    Frames(4, 0.1f);
    EXPECT_TRUE(animation.IsPlaying());
    Frames(1, 0.1f);
    EXPECT_FALSE(animation.IsPlaying()) << "a clip that does not loop stops at its end";
    EXPECT_THAT(receiver.Calls, ElementsAre("Middle@3", "End@5"));
}

TEST_F(LegacyAnimationTest, PlaysAClipByNameAndReportsAnUnknownName) {
    const AnimationClip idle("idle", 1.0f, true);
    const AnimationClip hit("hit", 0.2f);
    SceneObject& object = scene->CreateObject("Popup");
    // The first clip is the default; those in the list can be played by name as well.
    Animation& animation = object.AddComponent<Animation>(&idle, std::vector<const AnimationClip*>{&hit});
    ASSERT_TRUE(animation.Play("hit"));
    EXPECT_TRUE(animation.IsPlaying("hit"));
    // A name that is not found must leave the running clip alone.
    EXPECT_FALSE(animation.Play("fall"));
    EXPECT_TRUE(animation.IsPlaying("hit"));
    EXPECT_THAT(log->Texts(LogLevel::Error), ElementsAre("animation on 'Popup' has no clip 'fall'"));

    ASSERT_TRUE(animation.Play("idle"));
    // Ten frames make 2.5 s, two and a half repetitions of the 1 s clip.
    Frames(10, 0.25f);
    EXPECT_TRUE(animation.IsPlaying("idle")) << "a looping clip plays until stopped";
    object.SetActive(false);
    EXPECT_FALSE(animation.IsPlaying());
}

}  // namespace
}  // namespace Engine
