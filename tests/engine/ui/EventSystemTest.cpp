/*
 * Checks which object receives a pointer event. A raycast lists the graphics under a screen point
 * from front to back, ordered by canvas sorting order, then scene, then hierarchy. A pointer press
 * goes to the topmost hit and climbs from there to the nearest object with a handler. Recorder
 * components write what they hear into one shared log, so the tests can compare both the receiver
 * and the original target.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerDownHandler.h"

namespace Engine::Testing {
namespace {

// Records the pointer-down events it hears into a shared log.
class DownRecorder : public Behaviour, public IPointerDownHandler {
public:
    // The log is borrowed, not owned, and has to outlive the last event this recorder hears.
    DownRecorder(std::vector<std::string>* log, std::string name) : _log(log), _name(std::move(name)) {}

    void OnPointerDown(PointerEventData& eventData) override {
        // The entry names the listener first and then the object that was hit. The two differ when
        // the event has climbed to an ancestor.
        _log->push_back(_name + "<-" + eventData.Target->Name());
    }

private:
    std::vector<std::string>* _log;
    std::string _name;
};

class EventSystemTest : public UiFixture {
protected:
    std::vector<std::string> log;
    // The UiFixture base is constructed before the members of this class, so the runtime is ready
    // when this reference is bound.
    EventSystem& events = EventSystem::Of(runtime);

    // Centre of the 400 x 800 screen.
    static constexpr glm::vec2 kCentre{200.0f, 400.0f};
};

TEST_F(EventSystemTest, HigherCanvasSortingOrderWinsOverHierarchyAndLoadOrder) {
    Canvas& front = MakeCanvas("Front", 10);
    Canvas& back = MakeCanvas("Back", 1);  // created later, lower order
    Image& frontImage = MakeImage(front.GetSceneObject(), "FrontImage", {0, 0}, {100, 100});
    Image& backImage = MakeImage(back.GetSceneObject(), "BackImage", {0, 0}, {100, 100});
    frontImage.GetSceneObject().AddComponent<DownRecorder>(&log, "front");
    backImage.GetSceneObject().AddComponent<DownRecorder>(&log, "back");

    // The press returns the object whose handler took it, which need not be the one that was hit.
    EXPECT_EQ(events.PointerDown(kCentre), &frontImage.GetSceneObject());
    EXPECT_EQ(log, (std::vector<std::string>{"front<-FrontImage"}));

    // No frame runs before the next press, so the new order has to count at once.
    back.SetSortingOrder(20);
    log.clear();
    EXPECT_EQ(events.PointerDown(kCentre), &backImage.GetSceneObject());
    EXPECT_EQ(log, (std::vector<std::string>{"back<-BackImage"}));
}

TEST_F(EventSystemTest, CanvasesOfEqualOrderStackInSceneThenHierarchyOrder) {
    Canvas& first = MakeCanvas("First", 5);
    Canvas& second = MakeCanvas("Second", 5);
    Image& firstImage = MakeImage(first.GetSceneObject(), "FirstImage", {0, 0}, {100, 100});
    Image& secondImage = MakeImage(second.GetSceneObject(), "SecondImage", {0, 0}, {100, 100});
    // The scene is created last and its canvas has the same order 5, so only the scene order can
    // put its image in front.
    Scene& later = runtime.Scenes().CreateScene("Popups");
    SceneObject& popupRoot = later.CreateObject("PopupCanvas");
    popupRoot.AddComponent<Canvas>().SetSortingOrder(5);
    Image& popupImage = MakeImage(popupRoot, "PopupImage", {0, 0}, {100, 100});

    EXPECT_EQ(events.RaycastAll(kCentre), (std::vector<Graphic*>{&popupImage, &secondImage, &firstImage}));
}

TEST_F(EventSystemTest, WithinACanvasTheLaterSiblingAndChildrenLieOnTop) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    SceneObject& root = canvas.GetSceneObject();
    Image& first = MakeImage(root, "First", {0, 0}, {200, 200});
    Image& second = MakeImage(root, "Second", {0, 0}, {200, 200});
    Image& child = MakeImage(first.GetSceneObject(), "ChildOfFirst", {0, 0}, {50, 50});

    std::vector<Graphic*> hits = events.RaycastAll(kCentre);
    // Drawing goes First, ChildOfFirst, Second, and hits come back in reverse. The child beats its
    // parent but not the parent's later sibling.
    EXPECT_EQ(hits, (std::vector<Graphic*>{&second, &child, &first}));

    first.GetSceneObject().SetSiblingIndex(1);  // now drawn after Second
    hits = events.RaycastAll(kCentre);
    EXPECT_EQ(hits, (std::vector<Graphic*>{&child, &first, &second}));
}

TEST_F(EventSystemTest, PointerDownBubblesToTheNearestAncestorWithAHandler) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    Image& panel = MakeImage(canvas.GetSceneObject(), "Panel", {0, 0}, {300, 300});
    panel.GetSceneObject().AddComponent<DownRecorder>(&log, "panel");
    SceneObject& label = MakeRect(panel.GetSceneObject(), "Label", {0, 0}, {100, 40});
    // The label has a graphic but no handler, so it is hit and the press moves up to the panel.
    // The log still names the label as the target.
    label.AddComponent<Image>();

    EXPECT_EQ(events.PointerDown(kCentre), &panel.GetSceneObject());
    EXPECT_EQ(log, (std::vector<std::string>{"panel<-Label"}));
}

TEST_F(EventSystemTest, PointsOutsideEveryRectangleHitNothing) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    Image& image = MakeImage(canvas.GetSceneObject(), "Image", {100, 0}, {50, 50});  // x 275..325
    image.GetSceneObject().AddComponent<DownRecorder>(&log, "image");

    struct Case {
        glm::vec2 Point;
        bool Hit;
    };
    // The rectangle covers y 375 to 425 as well. Points exactly on the border count as hits, so
    // (275, 425) is in while one pixel further out is not.
    for (const Case& c : {Case{{300, 400}, true}, Case{{275, 425}, true}, Case{{274, 400}, false},
                          Case{{300, 426}, false}, Case{{200, 400}, false}}) {
        EXPECT_EQ(events.Raycast(c.Point) == &image, c.Hit) << c.Point.x << ", " << c.Point.y;
    }
}

TEST_F(EventSystemTest, PassThroughGraphicsAndGroupsLetTheTargetBelowReceive) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    Image& below = MakeImage(canvas.GetSceneObject(), "Below", {0, 0}, {300, 300});
    below.GetSceneObject().AddComponent<DownRecorder>(&log, "below");
    Image& above = MakeImage(canvas.GetSceneObject(), "Above", {0, 0}, {300, 300});
    above.GetSceneObject().AddComponent<DownRecorder>(&log, "above");
    CanvasGroup& group = above.GetSceneObject().AddComponent<CanvasGroup>();

    group.SetBlocksRaycasts(false);
    events.PointerDown(kCentre);
    // Blocking is restored before the graphic's own flag is turned off, so each press tests one
    // setting alone.
    group.SetBlocksRaycasts(true);
    above.SetRaycastTarget(false);
    events.PointerDown(kCentre);
    above.SetRaycastTarget(true);
    group.SetAlpha(0.0f);  // invisible but still blocking
    events.PointerDown(kCentre);
    above.GetSceneObject().SetActive(false);
    events.PointerDown(kCentre);

    // One entry per press, in order: group lets through, graphic lets through, transparent but
    // still blocking, and inactive.
    EXPECT_EQ(log,
              (std::vector<std::string>{"below<-Below", "below<-Below", "above<-Above", "below<-Below"}));
}

TEST_F(EventSystemTest, DisabledAndWorldSpaceCanvasesTakeNoPointerEvents) {
    Canvas& world = MakeCanvas("World", 50);
    world.SetRenderMode(CanvasRenderMode::WorldSpace);
    // This puts the image right over the centre with the highest sorting order in the test, so
    // only the render mode can keep it from being hit.
    world.GetTransform().SetPosition({200, 400, 0});
    MakeImage(world.GetSceneObject(), "WorldImage", {0, 0}, {100, 100});
    Canvas& hidden = MakeCanvas("Hidden", 40);
    MakeImage(hidden.GetSceneObject(), "HiddenImage", {0, 0}, {100, 100});
    hidden.SetEnabled(false);
    Canvas& screen = MakeCanvas("Screen", 0);
    Image& screenImage = MakeImage(screen.GetSceneObject(), "ScreenImage", {0, 0}, {100, 100});

    EXPECT_EQ(events.Raycast(kCentre), &screenImage);
}

TEST_F(EventSystemTest, ScreenCanvasFollowsTheScreenSize) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    SceneObject& corner = MakeRect(canvas.GetSceneObject(), "Corner", {0, 0}, {20, 20});
    RectTransform& rect = *corner.GetComponent<RectTransform>();
    // Both anchors and the pivot sit at the upper-right corner, so the image covers x 380 to 400
    // and y 780 to 800 and moves with that corner.
    rect.SetAnchorMin({1, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({1, 1});
    Image& image = corner.AddComponent<Image>();

    EXPECT_EQ(events.Raycast({395, 795}), &image);
    // No frame runs between the resize and the raycasts, so the hit test itself must work with the
    // new size. The image now covers x 980 to 1000 and y 480 to 500.
    runtime.GetScreen().SetSize(1000, 500);
    EXPECT_EQ(events.Raycast({995, 495}), &image);
    EXPECT_EQ(events.Raycast({395, 795}), nullptr);
}

TEST_F(EventSystemTest, ClickOnAnObjectRunsItsHandlersUnlessItCannotBeTouched) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    SceneObject& target = MakeRect(canvas.GetSceneObject(), "Target", {0, 0}, {10, 10});
    target.AddComponent<DownRecorder>(&log, "target");
    Image& cover = MakeImage(canvas.GetSceneObject(), "Cover", {0, 0}, {300, 300});

    // The target has no graphic at all and lies under the cover, so a raycast could not find it.
    // Clicking by object needs only a handler and permission.
    EXPECT_TRUE(events.Click(target));  // a direct tap does not go through the cover
    EXPECT_EQ(log, (std::vector<std::string>{"target<-Target"}));

    CanvasGroup& group = canvas.GetSceneObject().AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_FALSE(events.Click(target));
    // Raycasts are allowed again first, so the next refusal comes from the inactive object alone.
    group.SetBlocksRaycasts(true);
    target.SetActive(false);
    EXPECT_FALSE(events.Click(target));
    EXPECT_FALSE(events.Click(cover.GetSceneObject()));  // nothing listens there
    // Still only the entry from the first click: the refused ones ran no handler.
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace Engine::Testing
