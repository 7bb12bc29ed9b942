/*
 * Checks how canvas groups pass opacity, interaction and raycast blocking down to the objects
 * below them. Opacity multiplies along the parent chain, while a single group that refuses
 * interaction or raycasts is enough to refuse them for its subtree. The fade tests advance the
 * runtime by fixed frame times, so tween values can be worked out by hand.
 */
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITweens.h"

namespace Engine::Testing {
namespace {

class CanvasGroupTest : public UiFixture {};

TEST_F(CanvasGroupTest, AFadedGroupTakesItsSubtreeFromTransparentToOpaque) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    SceneObject& popup = MakeRect(canvas.GetSceneObject(), "Popup", {0, 0}, {200, 200});
    CanvasGroup& group = popup.AddComponent<CanvasGroup>();
    Image& icon = MakeImage(popup, "Icon", {0, 0}, {20, 20});
    CanvasGroup& iconGroup = icon.GetSceneObject().AddComponent<CanvasGroup>();
    iconGroup.SetAlpha(0.5f);

    group.SetAlpha(0.0f);
    bool completed = false;
    TweenAlpha(group, 1.0f, 0.2f).OnComplete([&] { completed = true; });
    EXPECT_EQ(CanvasGroup::InheritedAlpha(icon.GetSceneObject()), 0.0f);

    runtime.Frame(0.1f);  // half the time: the default ease (out-quad) is three quarters of the way
    EXPECT_NEAR(group.Alpha(), 0.75f, 1e-5f);
    // The group's 0.75 times the icon's own 0.5 gives 0.375.
    EXPECT_NEAR(CanvasGroup::InheritedAlpha(icon.GetSceneObject()), 0.375f, 1e-5f);
    EXPECT_FALSE(completed);
    runtime.Frame(0.1f);
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(CanvasGroup::InheritedAlpha(icon.GetSceneObject()), 0.5f);

    iconGroup.SetEnabled(false);  // a disabled group has no effect
    EXPECT_EQ(CanvasGroup::InheritedAlpha(icon.GetSceneObject()), 1.0f);
}

TEST_F(CanvasGroupTest, AFadeOutStartsFromTheCurrentOpacityAndEndsWithTheGroup) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    CanvasGroup& group =
        MakeRect(canvas.GetSceneObject(), "Panel", {0, 0}, {10, 10}).AddComponent<CanvasGroup>();
    group.SetAlpha(0.8f);
    TweenHandle fade = TweenAlpha(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    // A quarter of a linear fade from 0.8 to 0 takes off 0.2, which leaves 0.6.
    runtime.Frame(0.25f);
    EXPECT_NEAR(group.Alpha(), 0.6f, 1e-5f);

    Destroy(group.GetSceneObject());
    runtime.Frame(0.25f);  // destroyed at the end of this frame
    // The group is gone by now, so this frame shows that the tween has let go of it. The fade ends
    // without counting as complete, and the group reference must not be used from here on.
    runtime.Frame(0.25f);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(fade.IsComplete());
}

TEST_F(CanvasGroupTest, InteractionAndRaycastsAreRuledByEveryGroupAbove) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    CanvasGroup& outer = canvas.GetSceneObject().AddComponent<CanvasGroup>();
    SceneObject& inner = MakeRect(canvas.GetSceneObject(), "Inner", {0, 0}, {10, 10});
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    SceneObject& leaf = MakeRect(inner, "Leaf", {0, 0}, {10, 10});

    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));
    outer.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
    outer.SetInteractable(true);
    innerGroup.SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(leaf));
    // The canvas object sits above the inner group, so that group's setting does not reach it.
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(canvas.GetSceneObject()));
    EXPECT_THROW(outer.SetAlpha(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
}

}  // namespace
}  // namespace Engine::Testing
