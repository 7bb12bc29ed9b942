/*
 * Checks when a button turns input into listener calls. The constructor hooks one listener that
 * counts into `clicks`, and the tests drive the button by pointer, by event system and by direct
 * call, then compare the count. The button's own flag, its enabled state and the canvas's group
 * each can block a click.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace Engine::Testing {
namespace {

class ButtonTest : public UiFixture {
protected:
    ButtonTest() {
        Canvas& canvas = MakeCanvas("Canvas", 0);
        // Centred on the screen point (200, 400), so it covers 140..260 x 370..430; the pointer
        // positions in the tests depend on this.
        buttonObject = &MakeRect(canvas.GetSceneObject(), "Button", {0, 0}, {120, 60});
        buttonObject->AddComponent<Image>();
        button = &buttonObject->AddComponent<Button>();
        button->OnClick().SubscribeForever([this] { ++clicks; });
        panelGroup = &canvas.GetSceneObject().AddComponent<CanvasGroup>();
    }

    // Every way the player or a script can click the button.
    void ClickAllWays() {
        EventSystem& events = EventSystem::Of(runtime);
        events.Tap({200, 400});
        events.Click(*buttonObject);
        button->Press();
    }

    SceneObject* buttonObject = nullptr;
    Button* button = nullptr;
    CanvasGroup* panelGroup = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, AnInteractableButtonRunsItsListenersOnEveryClick) {
    ClickAllWays();
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, ANonInteractableButtonIgnoresClicks) {
    struct Case {
        const char* Why;
        bool OwnFlag;
        bool GroupInteractable;
        bool Enabled;
    };
    // Each row turns off one of the three conditions and sets the other two, so nothing carries
    // over from the row before.
    for (const Case& c :
         {Case{"own flag off", false, true, true}, Case{"group not interactable", true, false, true},
          Case{"button disabled", true, true, false}}) {
        button->SetInteractable(c.OwnFlag);
        panelGroup->SetInteractable(c.GroupInteractable);
        button->SetEnabled(c.Enabled);
        clicks = 0;
        ClickAllWays();
        EXPECT_EQ(clicks, 0) << c.Why;
        EXPECT_FALSE(button->Press()) << c.Why;
    }
    button->SetInteractable(true);
    panelGroup->SetInteractable(true);
    button->SetEnabled(true);
    // The last row left `clicks` at 0, so the 1 below comes from this press.
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ATapThatEndsOutsideTheButtonIsNoClick) {
    EventSystem& events = EventSystem::Of(runtime);
    events.PointerDown({200, 400});
    // A release outside uses up the press, so the next release finds none.
    events.PointerUp({10, 10});
    events.PointerUp({200, 400});  // no press pending any more
    EXPECT_EQ(clicks, 0);
    events.PointerDown({200, 400});
    events.PointerUp({250, 420});  // still on the button
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AClonedButtonStartsWithoutListeners) {
    SceneObject& clone = Instantiate(*buttonObject, buttonObject->Parent());
    Button* cloned = clone.GetComponent<Button>();
    ASSERT_NE(cloned, nullptr);
    // True means that the press was accepted, not that a listener ran.
    EXPECT_TRUE(cloned->Press());
    EXPECT_EQ(cloned->OnClick().SubscriberCount(), 0u);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace Engine::Testing
