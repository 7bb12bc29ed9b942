#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine::Testing {
namespace {

// Fades a group from 0 to 1 over a duration of scaled time, one step per update.
class Fader : public Behaviour {
public:
    Fader(CanvasGroup* group, float duration) : _group(group), _duration(duration) {}
    Fader(const Fader&) = default;

protected:
    void OnStart() override { _group->SetAlpha(0.0f); }
    void OnUpdate() override {
        _elapsed += GetRuntime().GetTime().DeltaTime();
        _group->SetAlpha(_elapsed / _duration);
    }

private:
    CanvasGroup* _group;
    float _duration;
    float _elapsed = 0.0f;
};

class CanvasGroupTest : public UiFixture {};

TEST_F(CanvasGroupTest, AFadedGroupTakesItsSubtreeFromTransparentToOpaque) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    SceneObject& popup = MakeRect(canvas.GetSceneObject(), "Popup", {0, 0}, {200, 200});
    CanvasGroup& group = popup.AddComponent<CanvasGroup>();
    Image& icon = MakeImage(popup, "Icon", {0, 0}, {20, 20});
    CanvasGroup& iconGroup = icon.GetSceneObject().AddComponent<CanvasGroup>();
    iconGroup.SetAlpha(0.5f);
    popup.AddComponent<Fader>(&group, 0.2f);

    runtime.Frame(0.05f);
    EXPECT_NEAR(group.Alpha(), 0.25f, 1e-5f);
    EXPECT_NEAR(CanvasGroup::InheritedAlpha(icon.GetSceneObject()), 0.125f, 1e-5f);
    runtime.Frame(0.05f);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-5f);
    for (int i = 0; i < 4; ++i) {
        runtime.Frame(0.05f);
    }
    EXPECT_EQ(group.Alpha(), 1.0f);  // clamped, never above opaque
    EXPECT_NEAR(CanvasGroup::InheritedAlpha(icon.GetSceneObject()), 0.5f, 1e-6f);

    iconGroup.SetEnabled(false);  // a disabled group has no effect
    EXPECT_EQ(CanvasGroup::InheritedAlpha(icon.GetSceneObject()), 1.0f);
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
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(canvas.GetSceneObject()));
    EXPECT_THROW(outer.SetAlpha(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
}

}  // namespace
}  // namespace Engine::Testing
