#include "engine/animation/Animation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "tests/support/RuntimeFixture.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;

class AnimationTest : public TestSupport::RuntimeFixture {
protected:
    AnimationTest() {
        AnimationSystem::For(runtime).SetEventDispatcher([this](SceneObject&, const AnimationEvent& event) {
            received.push_back(event.FunctionName + "@" + std::to_string(runtime.GetTime().FrameCount()));
            return 1;
        });
    }
    std::vector<std::string> received;
};

TEST_F(AnimationTest, PlaysItsDefaultClipToTheEndWithTheEvents) {
    auto pop = std::make_shared<AnimationClip>("popup", 0.5f, false,
                                               std::vector<AnimationEvent>{{0.25f, "Middle"}, {0.5f, "End"}});
    SceneObject& popup = scene->CreateObject("Popup");
    Animation& animation = popup.AddComponent<Animation>(pop);
    EXPECT_EQ(animation.Clip()->Length(), 0.5f);
    EXPECT_FALSE(animation.IsPlaying());

    ASSERT_TRUE(animation.Play());
    EXPECT_TRUE(animation.IsPlaying("popup"));
    Frames(4, 0.1f);
    EXPECT_TRUE(animation.IsPlaying());
    Frames(1, 0.1f);
    EXPECT_FALSE(animation.IsPlaying()) << "a clip that does not loop stops at its end";
    EXPECT_THAT(received, ElementsAre("Middle@3", "End@5"));
}

TEST_F(AnimationTest, PlaysAClipByNameAndReportsAnUnknownName) {
    auto idle = std::make_shared<AnimationClip>("idle", 1.0f, true);
    auto hit = std::make_shared<AnimationClip>("hit", 0.2f);
    SceneObject& object = scene->CreateObject("Popup");
    Animation& animation =
        object.AddComponent<Animation>(idle, std::vector<std::shared_ptr<const AnimationClip>>{hit});
    ASSERT_TRUE(animation.Play("hit"));
    EXPECT_TRUE(animation.IsPlaying("hit"));
    EXPECT_FALSE(animation.Play("fall"));
    EXPECT_TRUE(animation.IsPlaying("hit"));
    EXPECT_THAT(log->Texts(LogLevel::Error), ElementsAre("animation on 'Popup' has no clip 'fall'"));

    ASSERT_TRUE(animation.Play("idle"));
    Frames(10, 0.5f);
    EXPECT_TRUE(animation.IsPlaying("idle")) << "a looping clip plays until stopped";
    object.SetActive(false);
    EXPECT_FALSE(animation.IsPlaying());
}

}  // namespace
}  // namespace Engine
