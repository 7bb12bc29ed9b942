/*
 * Checks where rectangles end up, and when graphics rebuild, after changes to anchors, sizes,
 * parents, activity and canvases. The first fixture builds a small tree with round numbers, and
 * its tests read world positions, some right after a change and some after a frame, because part
 * of the layout happens in the setters and part waits for the next frame. The second fixture adds
 * an image and a text to the same tree and compares running totals before and after a change, so a
 * change that causes too much work fails as well as one that causes too little.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectLayoutQueue.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UITypes.h"

namespace Engine::Testing {
namespace {

// What the layout gives after structural and value changes of the interface: a 400 x 800 screen canvas
// (its rectangle -200..200 x -400..400 around the world point (200, 400)) with two panels in it.
class LayoutChangeTest : public UiFixture {
protected:
    // A is centred on the screen and covers 150..250 x 350..450. The frame at the end lays
    // everything out, so that each test starts from settled positions.
    LayoutChangeTest()
        : canvas(MakeCanvas("Canvas", 0)),
          panelA(MakeRect(canvas.GetSceneObject(), "A", {0, 0}, {100, 100})),
          panelB(MakeRect(canvas.GetSceneObject(), "B", {0, 0}, {200, 200})),
          child(MakeRect(panelA, "Child", {0, 0}, {10, 10})) {
        // B sits in the lower-left corner of the screen: its rectangle is 0..200 x 0..200 in the world.
        RectOf(panelB).SetAnchorMin({0, 0});
        RectOf(panelB).SetAnchorMax({0, 0});
        RectOf(panelB).SetPivot({0, 0});
        // The child hangs at its parent's upper-right corner.
        RectOf(child).SetAnchorMin({1, 1});
        RectOf(child).SetAnchorMax({1, 1});
        Frames(1);
    }

    // The object must have a RectTransform, since the result of the lookup is dereferenced
    // unchecked.
    static RectTransform& RectOf(SceneObject& object) { return *object.GetComponent<RectTransform>(); }
    static glm::vec3 WorldOf(SceneObject& object) { return object.GetTransform().Position(); }

    // The order of these members matters: they are initialised in this order, and `child` is made
    // from `panelA`, which is made from `canvas`.
    Canvas& canvas;
    SceneObject& panelA;
    SceneObject& panelB;
    SceneObject& child;
};

TEST_F(LayoutChangeTest, TheFixtureStartsLaidOut) {
    EXPECT_EQ(WorldOf(panelA), glm::vec3(200, 400, 0));
    EXPECT_EQ(WorldOf(panelB), glm::vec3(0, 0, 0));
    // A's centre (200, 400) plus half of its size, 50 each way.
    EXPECT_EQ(WorldOf(child), glm::vec3(250, 450, 0));
}

TEST_F(LayoutChangeTest, ChangedAnchorsAndPivotsMoveTheRectAndWhatHangsInIt) {
    RectOf(panelA).SetAnchorMin({1, 1});
    RectOf(panelA).SetAnchorMax({1, 1});  // the screen's upper-right corner
    // Read without a frame in between: setting an anchor moves the rectangle and its children at
    // once.
    EXPECT_EQ(WorldOf(panelA), glm::vec3(400, 800, 0));
    EXPECT_EQ(WorldOf(child), glm::vec3(450, 850, 0));

    RectOf(panelA).SetPivot({1, 1});  // the panel now hangs below-left of the corner
    Frames(2);
    // The world position is that of the pivot, so it stays on the corner while the rectangle
    // shifts to -100..0 around it. The child hangs at the panel's upper-right corner, which is now
    // the pivot itself.
    EXPECT_EQ(WorldOf(panelA), glm::vec3(400, 800, 0));
    EXPECT_EQ(RectOf(panelA).GetRect(), (Rect{-100, -100, 100, 100}));
    EXPECT_EQ(WorldOf(child), glm::vec3(400, 800, 0));
}

TEST_F(LayoutChangeTest, AResizedParentCarriesItsStretchedAndAnchoredChildren) {
    RectTransform& panel = RectOf(panelA);
    panel.SetAnchorMin({0, 0});
    panel.SetAnchorMax({1, 1});
    panel.SetSizeDelta({-100, -200});  // 50 and 100 pixels in from the screen's edges
    RectOf(child).SetPivot({1, 1});
    RectOf(child).SetAnchoredPosition({-10, -10});
    // With stretched anchors the size is the parent's size plus the delta: 400 - 100 and 800 -
    // 200. The panel covers 50..350 x 100..700, and the child's pivot lies 10 in from its
    // upper-right corner: (340, 690).
    EXPECT_EQ(panel.Size(), glm::vec2(300, 600));
    EXPECT_EQ(WorldOf(child), glm::vec3(340, 690, 0));

    runtime.GetScreen().SetSize(600, 1000);
    Frames(1);
    // The same sum with the new screen: 600 - 100 and 1000 - 200. The corner is now at (550, 900),
    // hence the child at (540, 890).
    EXPECT_EQ(panel.Size(), glm::vec2(500, 800));
    EXPECT_EQ(WorldOf(panelA), glm::vec3(300, 500, 0));
    EXPECT_EQ(WorldOf(child), glm::vec3(540, 890, 0));

    // With no delta the panel fills the screen, and the child is 10 in from (600, 1000).
    panel.SetSizeDelta({0, 0});
    Frames(1);
    EXPECT_EQ(WorldOf(child), glm::vec3(590, 990, 0));
}

TEST_F(LayoutChangeTest, AnInstantiatedRectTakesItsPlaceFromItsAnchorsAtTheNextLayout) {
    RegisterUITypes(TypeRegistry::Of(runtime));  // clones copy the rectangles' designer fields
    std::unique_ptr<SceneObject> prototype = SceneObject::CreateDetached(runtime, "Badge");
    RectTransform& rect = RequireRectTransform(*prototype);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({10, 10});
    rect.SetAnchoredPosition({5, 5});
    SceneObject& inner = prototype->CreateChild("Inner");
    RequireRectTransform(inner).SetAnchoredPosition({1, 2});

    SceneObject& clone = Instantiate(*prototype, &panelB);
    EXPECT_EQ(WorldOf(clone), glm::vec3(5, 5, 0));  // still where the prototype's own layout put it
    clone.CreateChild("Added").AddComponent<Image>();
    Frames(1);
    EXPECT_EQ(WorldOf(clone), glm::vec3(5, 5, 0));
    // Inner keeps its centre anchors: the badge's corner (5, 5), plus half of its size (5, 5),
    // plus its own offset (1, 2).
    EXPECT_EQ(WorldOf(*clone.Find("Inner")), glm::vec3(11, 12, 0));
    EXPECT_EQ(WorldOf(*clone.Find("Added")), glm::vec3(5, 5, 0));  // a rect added keeps its transform

    SceneObject& second = Instantiate(*prototype, &panelA);
    Frames(1);
    // The same offsets from A's lower-left corner (150, 350): 150 + 5 and 350 + 5, then 5 + 1 and
    // 5 + 2 more for Inner.
    EXPECT_EQ(WorldOf(second), glm::vec3(155, 355, 0));
    EXPECT_EQ(WorldOf(*second.Find("Inner")), glm::vec3(161, 362, 0));
}

TEST_F(LayoutChangeTest, ARemovedChildLeavesItsSiblingsWhereTheyAre) {
    SceneObject& sibling = MakeRect(panelA, "Sibling", {-20, 0}, {10, 10});
    Destroy(child);
    Frames(1);
    EXPECT_EQ(panelA.ChildCount(), 1u);
    EXPECT_EQ(WorldOf(sibling), glm::vec3(180, 400, 0));
    // Moving the parent after the removal shows that the sibling is still carried along, from 400
    // to 500.
    RectOf(panelA).SetAnchoredPosition({0, 100});
    Frames(1);
    EXPECT_EQ(WorldOf(sibling), glm::vec3(180, 500, 0));
}

TEST_F(LayoutChangeTest, ARectReparentedKeepsItsAnchoredPositionOrItsWorldPlace) {
    child.SetParent(&panelB, false);
    EXPECT_EQ(WorldOf(child), glm::vec3(50, 50, 0));  // the local position, until the next layout
    Frames(1);
    // The layout applies the unchanged anchored position (0, 0) to the new parent, whose
    // upper-right corner is (200, 200).
    EXPECT_EQ(WorldOf(child), glm::vec3(200, 200, 0));
    EXPECT_EQ(RectOf(child).AnchoredPosition(), glm::vec2(0, 0));

    child.SetParent(&panelA, true);
    Frames(1);
    EXPECT_EQ(WorldOf(child), glm::vec3(200, 200, 0));
    // Keeping the world place changes the offset instead: A's upper-right corner is (250, 450), so
    // 200 - 250 and 200 - 450.
    EXPECT_EQ(RectOf(child).AnchoredPosition(), glm::vec2(-50, -250));
}

TEST_F(LayoutChangeTest, AReparentedPanelTakesItsChildrenAlong) {
    panelA.SetParent(&panelB, false);
    Frames(1);
    // A keeps its centre anchors and offset in B: its centre at B's centre.
    EXPECT_EQ(WorldOf(panelA), glm::vec3(100, 100, 0));
    EXPECT_EQ(WorldOf(child), glm::vec3(150, 150, 0));
}

// A transform moved by hand becomes the anchored position at the first layout that sees it, measured from
// the anchors of that moment.
TEST_F(LayoutChangeTest, AMovedRectKeepsTheOffsetTheNextLayoutSaw) {
    struct Case {
        std::string Name;
        bool LayoutBetween;
        glm::vec3 World;
        glm::vec2 Anchored;
    };
    // In the first row the layout in A turns the move into an offset of 60 - 50 = 10, which then
    // applies to B's corner: 200 + 10. In the second the local position 60 is first seen in B, so
    // the offset is 60 - 200 = -140 and the place stays at 60.
    const std::vector<Case> cases{
        {"moved, laid out in A, then reparented", true, {210, 210, 0}, {10, 10}},
        {"moved and reparented before a layout", false, {60, 60, 0}, {-140, -140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneObject& moved = MakeRect(panelA, "Moved", {0, 0}, {10, 10});
        RectOf(moved).SetAnchorMin({1, 1});
        RectOf(moved).SetAnchorMax({1, 1});
        Frames(1);
        moved.GetTransform().SetLocalPosition({60, 60, 0});  // 10 past A's corner
        if (c.LayoutBetween) {
            Frames(1);
        }
        moved.SetParent(&panelB, false);
        Frames(1);
        EXPECT_EQ(WorldOf(moved), c.World);
        EXPECT_EQ(RectOf(moved).AnchoredPosition(), c.Anchored);
        // Removed with a frame to take effect, so that the next row starts from the same tree.
        Destroy(moved);
        Frames(1);
    }
}

TEST_F(LayoutChangeTest, InactiveRectsAreLaidOutAndActivatedGraphicsRebuilt) {
    Image& image = child.AddComponent<Image>();
    Frames(1);
    child.SetActive(false);
    child.SetParent(&panelB, false);
    image.SetColor(Color::Red());
    // The frame lays out the inactive rectangle but leaves its mesh alone: it is still dirty and
    // shows the white of the earlier build. The red appears in the first frame after activation.
    Frames(1);
    EXPECT_EQ(WorldOf(child), glm::vec3(200, 200, 0));
    EXPECT_TRUE(image.IsVerticesDirty());
    EXPECT_EQ(image.Mesh().Vertex(0).Color, VertexColor(255, 255, 255, 255));

    child.SetActive(true);
    Frames(1);
    EXPECT_EQ(WorldOf(child), glm::vec3(200, 200, 0));
    EXPECT_FALSE(image.IsVerticesDirty());
    EXPECT_EQ(image.Mesh().Vertex(0).Color, VertexColor(255, 0, 0, 255));
}

TEST_F(LayoutChangeTest, GraphicsRebuildWhenTheirLookChanges) {
    Texture texture(64, 64);
    Sprite sprite(&texture);
    Image& image = child.AddComponent<Image>();
    Text& text = panelB.AddComponent<Text>();
    Frames(1);
    ASSERT_FALSE(image.IsVerticesDirty());

    struct Case {
        std::string Name;
        std::function<void()> Change;
        Graphic* Changed;
    };
    // The rows run in order on the same objects and their effects add up; the checks after the
    // loop read the sum of them.
    const std::vector<Case> cases{
        {"sprite", [&] { image.SetSprite(&sprite); }, &image},
        {"colour",
         [&] {
             image.SetColor({0, 0, 1, 1});
         },
         &image},
        {"fill", [&] { image.SetType(ImageType::Filled), image.SetFillAmount(0.5f); }, &image},
        {"text", [&] { text.SetText("Level 2"); }, &text},
        {"size",
         [&] {
             RectOf(child).SetSizeDelta({20, 10});
         },
         &image},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Change();
        // The setter marks the graphic at once; the frame that follows rebuilds it and clears the
        // mark.
        EXPECT_TRUE(c.Changed->IsVerticesDirty());
        Frames(1);
        EXPECT_FALSE(c.Changed->IsVerticesDirty());
        EXPECT_FALSE(c.Changed->IsMaterialDirty());
    }
    EXPECT_EQ(image.MainTexture(), &texture);
    ASSERT_EQ(image.Mesh().VertexCount(), 4);
    EXPECT_EQ(image.Mesh().Vertex(0).Color, VertexColor(0, 0, 255, 255));
    // A size of 20 x 10 around a centred pivot spans -10..10 x -5..5. Filled to 0.5, the right
    // edge stops at 0.
    EXPECT_EQ(image.Mesh().Vertex(0).Position, glm::vec3(-10, -5, 0));
    EXPECT_EQ(image.Mesh().Vertex(2).Position, glm::vec3(0, 5, 0));  // half of 20 wide
    EXPECT_EQ(text.GetText(), "Level 2");
}

TEST_F(LayoutChangeTest, ACanvasFollowsTheHierarchyInWhetherItIsARoot) {
    Canvas& inner = MakeCanvas("Inner", 0);
    EXPECT_TRUE(inner.IsRootCanvas());
    inner.GetSceneObject().SetParent(&panelA, false);
    EXPECT_FALSE(inner.IsRootCanvas());
    EXPECT_EQ(Canvas::RootCanvasObjectOf(inner.GetSceneObject()), &canvas.GetSceneObject());

    // A parent without a canvas leaves `inner` a root. A canvas added above it later ends that at
    // once, with no call on `inner` itself.
    SceneObject& holder = scene.CreateObject("Holder");
    inner.GetSceneObject().SetParent(&holder, false);
    EXPECT_TRUE(inner.IsRootCanvas());
    Canvas& outer = holder.AddComponent<Canvas>();
    EXPECT_FALSE(inner.IsRootCanvas());
    Destroy(outer);
    // Destroy needs a frame before its effect is checked, unlike the changes above.
    Frames(1);
    EXPECT_TRUE(inner.IsRootCanvas());
    EXPECT_EQ(Canvas::RootCanvasObjectOf(inner.GetSceneObject()), &inner.GetSceneObject());
}

TEST_F(LayoutChangeTest, RectsUnderADisabledCanvasWaitForItsNextLayout) {
    Canvas& second = MakeCanvas("Second", 1);
    second.SetEnabled(false);
    child.SetParent(&second.GetSceneObject(), false);  // local (50, 50) kept, anchors at the upper-right
    Frames(2);
    // The kept (50, 50) from the canvas's centre (200, 400). Two frames pass without the anchors
    // being applied.
    EXPECT_EQ(WorldOf(child), glm::vec3(250, 450, 0));
    second.SetEnabled(true);
    // No frame in between: enabling the canvas is enough for the child to be at the upper-right
    // corner when read.
    EXPECT_EQ(WorldOf(child), glm::vec3(400, 800, 0));
}

// Counts the work the canvases do: rectangles laid out and meshes built.
class LayoutWorkTest : public LayoutChangeTest {
protected:
    // The added graphics are built in this frame, so their first build does not count towards the
    // work of a test.
    LayoutWorkTest() : image(child.AddComponent<Image>()), text(panelB.AddComponent<Text>()) { Frames(1); }

    // Holds either running totals or the difference of two. The comparison and the stream operator
    // let EXPECT_EQ compare it and print it readably.
    struct Work {
        std::size_t LaidOut;
        std::size_t Rebuilt;
        bool operator==(const Work&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Work& work) {
            return out << work.LaidOut << " laid out, " << work.Rebuilt << " rebuilt";
        }
    };
    Work Done() {
        return {RectLayoutQueue::Of(runtime).LaidOutCount(),
                CanvasUpdateRegistry::Of(runtime).RebuiltCount()};
    }
    // Runs the change and then one frame, and gives what both added to the totals. Changes are
    // therefore measured apart, even though the totals never get reset here.
    Work WorkOf(const std::function<void()>& change) {
        const Work before = Done();
        change();
        Frames(1);
        const Work after = Done();
        return {after.LaidOut - before.LaidOut, after.Rebuilt - before.Rebuilt};
    }

    Image& image;
    Text& text;
};

TEST_F(LayoutWorkTest, AQuietCanvasLaysOutAndBuildsNothing) {
    EXPECT_EQ(WorkOf([&] { Frames(10); }), (Work{0, 0}));
    // The tap lands on the child's image, so input that hits a graphic must not cause work either.
    EXPECT_EQ(WorkOf([&] { EventSystem::Of(runtime).Tap({250, 450}); }), (Work{0, 0}));
    EXPECT_EQ(RectLayoutQueue::Of(runtime).QueuedCount(), 0u);
}

TEST_F(LayoutWorkTest, EachChangeLaysOutAndBuildsWhatItTouches) {
    RegisterUITypes(TypeRegistry::Of(runtime));
    std::unique_ptr<SceneObject> prototype = SceneObject::CreateDetached(runtime, "Badge");
    RequireRectTransform(prototype->CreateChild("Inner"));
    RequireRectTransform(*prototype);

    struct Case {
        std::string Name;
        std::function<void()> Change;
        Work Expected;
    };
    // The rows depend on their order, as each starts from the tree that the one before left.
    // Repeating a value is expected to cost nothing, which is why some rows set the same thing
    // twice.
    const std::vector<Case> cases{
        // Value changes lay out their subtree themselves; a size change rebuilds the graphic it resizes.
        {"anchors of the panel",
         [&] {
             // The upper anchor stays at 0.5, so A grows by 0.1 of the screen, to 140 x 180. A
             // carries no graphic and the child keeps its size, so nothing is rebuilt.
             RectOf(panelA).SetAnchorMin({0.4f, 0.4f});
         },
         {0, 0}},
        {"size of the child",
         [&] {
             RectOf(child).SetSizeDelta({12, 12});
         },
         {0, 1}},
        {"colour of the image", [&] { image.SetColor(Color::Red()); }, {0, 1}},
        {"the same colour again", [&] { image.SetColor(Color::Red()); }, {0, 0}},
        {"the same fill again", [&] { image.SetFillAmount(image.FillAmount()); }, {0, 0}},
        {"text", [&] { text.SetText("Wave 3"); }, {0, 1}},
        {"the child moved by hand",
         [&] {
             // A move by hand is left to the next layout, so it counts as one rectangle laid out.
             // The size stays the same, so the mesh is kept.
             child.GetTransform().SetPosition({1, 2, 0});
         },
         {1, 0}},
        {"the child placed where it is",
         [&] {
             child.GetTransform().SetPosition({1, 2, 0});
         },
         {0, 0}},
        {"the child re-parented", [&] { child.SetParent(&panelB, false); }, {1, 0}},
        {"a panel re-parented with its child", [&] { panelB.SetParent(&panelA, false); }, {2, 0}},
        {"a rectangle added", [&] { RequireRectTransform(panelA.CreateChild("New")); }, {1, 0}},
        {"two rectangles instantiated", [&] { Instantiate(*prototype, &panelA); }, {2, 0}},
        // A now holds B with the text and the child with the image.
        {"an object deactivated and activated",
         [&] { panelA.SetActive(false), panelA.SetActive(true); },
         {0, 2}},
        {"the screen resized", [&] { runtime.GetScreen().SetSize(500, 900); }, {1, 0}},
    };
    // At the re-parenting of B the child already hangs in it, which makes two rectangles. The
    // later activation rebuilds two graphics, B's text and the child's image, and lays out
    // nothing.
    for (const Case& c : cases) {
        EXPECT_EQ(WorkOf(c.Change), c.Expected) << c.Name;
    }
    // After all these changes nothing may stay queued and cause work in later frames.
    EXPECT_EQ(WorkOf([&] { Frames(3); }), (Work{0, 0}));
}

}  // namespace
}  // namespace Engine::Testing
