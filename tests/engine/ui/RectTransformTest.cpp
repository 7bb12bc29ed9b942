/*
 * Checks how a rectangle's size and position follow from its anchors, pivot, size delta and
 * parent. The canvas takes the size of the 400 by 800 screen, and child rectangles are measured
 * from it, with y pointing up. A listener component records size changes, so a test can tell how
 * often and with what size it was notified.
 */
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine::Testing {
namespace {

class SizeListener : public UIBehaviour {
public:
    SizeListener() = default;
    std::vector<glm::vec2> Sizes;

protected:
    void OnRectTransformDimensionsChange() override {
        // The size is read during the notification, so the list shows what a listener would see at
        // that moment.
        Sizes.push_back(GetSceneObject().GetComponent<RectTransform>()->Size());
    }
};

class RectTransformTest : public UiFixture {
protected:
    RectTransformTest() : canvas(MakeCanvas("Canvas", 0)) {}
    Canvas& canvas;
    RectTransform& CanvasRect() { return *canvas.GetSceneObject().GetComponent<RectTransform>(); }
};

TEST_F(RectTransformTest, AScreenCanvasCoversTheScreenInPixels) {
    EXPECT_EQ(CanvasRect().Size(), glm::vec2(400, 800));
    EXPECT_EQ(canvas.GetTransform().Position(), glm::vec3(200, 400, 0));
    // The rectangle is given relative to its pivot. With the pivot in the middle it starts at
    // minus half the size.
    EXPECT_EQ(CanvasRect().GetRect(), (Rect{-200, -400, 400, 800}));
}

TEST_F(RectTransformTest, AnchoredPositionIsThePivotSeenFromTheAnchor) {
    SceneObject& object = MakeRect(canvas.GetSceneObject(), "Badge", {0, 0}, {50, 20});
    RectTransform& rect = *object.GetComponent<RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});  // upper-left corner of the screen
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({10, -30});

    // The anchor is the upper-left corner at (0, 800), and adding (10, -30) gives (10, 770).
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(10, 770, 0));
    EXPECT_EQ(rect.GetRect(), (Rect{0, -20, 50, 20}));

    // Moving the transform moves the rectangle: the transform stays the authority.
    object.GetTransform().SetPosition({15, 760, 0});
    // The offset is worked out back from the new position: 15 - 0 and 760 - 800.
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(15, -40));
}

TEST_F(RectTransformTest, StretchedRectanglesFollowTheirParent) {
    SceneObject& panel = MakeRect(canvas.GetSceneObject(), "Panel", {0, 0}, {0, 0});
    RectTransform& rect = *panel.GetComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 0.5f});  // lower half of the screen
    rect.SetSizeDelta({-20, 0});   // 10 pixels in from each side
    // Added after the layout is set, so the listener hears only the later resize.
    SizeListener& listener = panel.AddComponent<SizeListener>();

    EXPECT_EQ(rect.Size(), glm::vec2(380, 400));
    EXPECT_EQ(panel.GetTransform().Position(), glm::vec3(200, 200, 0));

    runtime.GetScreen().SetSize(600, 1000);
    Frames(1);  // the canvas takes the new screen size in its late update
    // The width is 600 less 20, and the height is half of 1000.
    EXPECT_EQ(rect.Size(), glm::vec2(580, 500));
    EXPECT_EQ(panel.GetTransform().Position(), glm::vec3(300, 250, 0));
    // A single entry: the resize must notify once, with the final size.
    EXPECT_EQ(listener.Sizes, (std::vector<glm::vec2>{{580, 500}}));
}

TEST_F(RectTransformTest, NonFiniteLayoutValuesAreRefusedByName) {
    RectTransform& rect = CanvasRect();
    const float inf = std::numeric_limits<float>::infinity();
    // The message is checked as well as the type, so the exception is caught by hand. The failure
    // line covers the case where nothing is thrown.
    try {
        rect.SetSizeDelta({inf, 1});
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("RectTransform.SizeDelta"), std::string::npos)
            << error.what();
    }
    EXPECT_THROW(rect.SetPivot({0, std::numeric_limits<float>::quiet_NaN()}), std::invalid_argument);
}

}  // namespace
}  // namespace Engine::Testing
