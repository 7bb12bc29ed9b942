/*
 * Builds a small scene by hand, a start popup on a canvas, and checks what the screen reader
 * reports about it and which button the automated player taps. Tests add buttons that count their
 * clicks, run frames where a fade or the player needs them, and change alpha or enabled state
 * directly to see the reader's answer follow. The last test attaches the player and checks its
 * warning and the timing of its taps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/loading/views/LoadingProcessView.h"
#include "game/interface/popups/concrete/StartGamePopup.h"
#include "launcher/autoplay/AutoPlayer.h"
#include "launcher/autoplay/ScreenReader.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Autoplay::AutoPlayer;
using Autoplay::ScreenReader;

// A start popup on a screen-space canvas, with buttons the test adds; it has faded in after 0.2 s.
class ScreenReaderTest : public TestSupport::RuntimeFixture {
protected:
    ScreenReaderTest() {
        canvasObject.AddComponent<Engine::Canvas>();
        popupObject.AddComponent<Engine::CanvasGroup>();
        // It fades its group in when it starts.
        popupObject.AddComponent<Kelvadon::Core::Popups::Concrete::StartGamePopup>().Root()->Reset(
            popupObject);
    }

    // A button labelled `label` at `position` on the screen; it counts its clicks.
    Engine::Button& AddButton(const std::string& label, glm::vec2 position, int& clicks) {
        Engine::SceneObject& object = popupObject.CreateChild(label);
        Engine::RequireRectTransform(object).SetAnchoredPosition(position);
        object.AddComponent<Engine::Image>();
        Engine::Button& button = object.AddComponent<Engine::Button>();
        // The subscription keeps a reference to the caller's counter, so the variable must outlive
        // the last frame in which the button can be clicked.
        button.OnClick().SubscribeForever([&clicks] { ++clicks; });
        Engine::SceneObject& text = object.CreateChild("Label");
        text.AddComponent<Engine::Text>().SetText(label);
        return button;
    }

    // Counts over the whole log, so a warning repeated in every frame would show up as a large
    // number.
    int Warnings() const {
        return static_cast<int>(std::count_if(
            log->Lines().begin(), log->Lines().end(),
            [](const Engine::LogLine& line) { return line.Level == Engine::LogLevel::Warning; }));
    }

    // Declaration order matters: the popup is created as a child of the canvas object, so the
    // canvas object must be initialised first. Both exist before the constructor body adds
    // components to them.
    Engine::SceneObject& canvasObject = scene->CreateObject("Canvas");
    Engine::SceneObject& popupObject = canvasObject.CreateChild("Popup");
};

TEST_F(ScreenReaderTest, ReadsThePopupWithItsLabelledButtons) {
    int clicks = 0;
    AddButton("Later", {-150.0f, 0.0f}, clicks);
    Engine::Button& start = AddButton("Start", {150.0f, 0.0f}, clicks);
    start.SetInteractable(false);
    // Long enough for the popup to finish fading in, which the Settled check below depends on.
    Frames(30);
    const auto popups = ScreenReader::ShownPopups(runtime);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].Kind, Autoplay::PopupKind::Start);
    EXPECT_EQ(popups[0].Path, "Test/Canvas/Popup");
    EXPECT_TRUE(popups[0].Settled);
    // Only what can be tapped.
    ASSERT_EQ(popups[0].Buttons.size(), 1u);
    EXPECT_EQ(popups[0].Buttons[0].Label, "Later");

    // A popup faded out is not on screen; one fading in is, but not settled.
    popupObject.GetComponent<Engine::CanvasGroup>()->SetAlpha(0.0f);
    // No frame is run between setting the alpha and asking, so the reader has to work from the
    // present state and not from something gathered during a frame.
    EXPECT_TRUE(ScreenReader::ShownPopups(runtime).empty());
    popupObject.GetComponent<Engine::CanvasGroup>()->SetAlpha(0.5f);
    ASSERT_EQ(ScreenReader::ShownPopups(runtime).size(), 1u);
    EXPECT_FALSE(ScreenReader::ShownPopups(runtime)[0].Settled);
}

TEST_F(ScreenReaderTest, SeesALoadingViewWhileItIsDrawn) {
    EXPECT_FALSE(ScreenReader::LoadingShown(runtime));
    Engine::SceneObject& loading = canvasObject.CreateChild("Loading");
    loading.AddComponent<Engine::CanvasGroup>();
    loading.AddComponent<Kelvadon::Core::LoadingService::LoadingViews::LoadingProcessView>();
    EXPECT_TRUE(ScreenReader::LoadingShown(runtime));
    loading.GetComponent<Engine::CanvasGroup>()->SetAlpha(0.0f);
    EXPECT_FALSE(ScreenReader::LoadingShown(runtime));
    // The alpha goes back to full first, so that the disabled canvas is the one reason left for
    // the view not to be shown.
    loading.GetComponent<Engine::CanvasGroup>()->SetAlpha(1.0f);
    canvasObject.GetComponent<Engine::Canvas>()->SetEnabled(false);
    EXPECT_FALSE(ScreenReader::LoadingShown(runtime));
}

TEST_F(ScreenReaderTest, ThePlayerTapsOnlyTheButtonThatGoesOnAndSaysSoOnceWhenThereIsNone) {
    int later = 0;
    AddButton("Later", {-150.0f, 0.0f}, later);
    AutoPlayer::Attach(runtime);
    // Covers the fade-in and then many frames with nothing suitable to tap, enough to reveal a tap
    // on the wrong button or a repeated warning.
    Frames(60);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(Warnings(), 1) << "one warning for the popup, not one a frame";
    ASSERT_FALSE(log->Lines().empty());
    EXPECT_NE(log->Lines().back().Text.find(
                  "the popup Test/Canvas/Popup shows no button that goes on (its buttons: "
                  "\"Later\")"),
              std::string::npos)
        << log->Lines().back().Text;

    // The button that goes on, tapped at its place on the screen, once.
    int start = 0;
    // Added to a popup the player has already warned about: having warned, it must still keep
    // looking at the popup's buttons.
    AddButton("Start", {150.0f, 0.0f}, start);
    // One frame short of the retry interval, so there is room for the first tap but not for a
    // second.
    Frames(AutoPlayer::TapRetryFrames - 1);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(later, 0);
    // Still up long after the tap: tapped again.
    Frames(2);
    EXPECT_EQ(start, 2);
}

}  // namespace
