#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/ScreenTrace.h"
#include "engine/ui/Text.h"

namespace Engine::Testing {
namespace {

class PressCounter : public Behaviour, public IPointerDownHandler {
public:
    int Presses = 0;
    void OnPointerDown(PointerEventData& /*eventData*/) override { ++Presses; }
};

class ScreenTraceTest : public UiFixture {
protected:
    ScreenTraceTest() { runtime.GetLog().AddSink(log); }

    // The trace lines since the last call, without their "trace: frame N: " prefix.
    std::vector<std::string> TakeLines() {
        std::vector<std::string> lines;
        for (const LogLine& line : log->Lines()) {
            const std::string::size_type mark = line.Text.find(": ", std::string("trace: frame").size());
            if (line.Text.rfind("trace: frame ", 0) == 0 && mark != std::string::npos) {
                lines.push_back(line.Text.substr(mark + 2));
            }
        }
        log->Clear();
        return lines;
    }

    // A build list with one scene "Menu": a canvas, a half-transparent panel group and a label in it.
    void UseMenuScene() {
        runtime.Scenes().SetBuildList({{"Menu", [](Scene& menu) {
                                            SceneObject& canvas = menu.CreateObject("Canvas");
                                            canvas.AddComponent<Canvas>();
                                            SceneObject& panel = canvas.CreateChild("Panel");
                                            panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
                                            panel.CreateChild("Label").AddComponent<Text>().SetText("Hello");
                                        }}});
    }

    std::shared_ptr<CaptureLogSink> log = std::make_shared<CaptureLogSink>();
};

TEST_F(ScreenTraceTest, TracesScenesRootsAndTextsAsTheyChange) {
    ScreenTrace::Enable(runtime);
    UseMenuScene();
    runtime.Scenes().LoadSceneAsync(0);
    Frames(1);
    EXPECT_EQ(TakeLines(),
              (std::vector<std::string>{"scene loaded Menu", "shown Menu/Canvas", "shown Menu/Canvas/Panel",
                                        "text Menu/Canvas/Panel/Label: \"Hello\""}));

    Scene& menu = *runtime.Scenes().GetSceneByName("Menu");
    SceneObject& panel = *menu.RootObjects().front()->Find("Panel");
    Text& label = *panel.Find("Label")->GetComponent<Text>();
    Frames(3);
    EXPECT_TRUE(TakeLines().empty()) << "nothing changed";

    // Each string set on a visible text is traced when it is set, also two within one frame.
    label.SetText("Loading 0%...");
    label.SetText("Loading 25%...");
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"text Menu/Canvas/Panel/Label: \"Loading 0%...\"",
                                                     "text Menu/Canvas/Panel/Label: \"Loading 25%...\""}));
    Frames(1);
    EXPECT_TRUE(TakeLines().empty());

    // Invisible texts are not traced; once visible again the new string is.
    panel.GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    label.SetText("Loading 50%...");
    Frames(1);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"hidden Menu/Canvas/Panel"}));
    panel.GetComponent<CanvasGroup>()->SetAlpha(1.0f);
    Frames(1);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"shown Menu/Canvas/Panel",
                                                     "text Menu/Canvas/Panel/Label: \"Loading 50%...\""}));

    // Deactivating the canvas hides everything below it.
    menu.RootObjects().front()->SetActive(false);
    Frames(1);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"hidden Menu/Canvas", "hidden Menu/Canvas/Panel"}));
    menu.RootObjects().front()->SetActive(true);
    Frames(1);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"shown Menu/Canvas", "shown Menu/Canvas/Panel"}));

    // A shown group destroyed on its own is hidden (seen by the scan after the destruction); the objects of
    // an unloaded scene go with its line.
    Destroy(panel);
    Frames(2);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"hidden Menu/Canvas/Panel (destroyed)"}));
    runtime.Scenes().UnloadSceneAsync(0);
    Frames(2);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"scene unloaded Menu"}));
}

TEST_F(ScreenTraceTest, TracesTapsByTheObjectThatTookThem) {
    ScreenTrace::Enable(runtime);
    Canvas& canvas = MakeCanvas("Canvas", 0);
    Image& accept = MakeImage(canvas.GetSceneObject(), "Accept", {0, 0}, {100, 100});
    Button& button = accept.GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick().SubscribeForever([&clicks] { ++clicks; });
    Image& dimmer = MakeImage(canvas.GetSceneObject(), "Dimmer", {0, 300}, {100, 100});
    PressCounter& presses = dimmer.GetSceneObject().AddComponent<PressCounter>();
    Frames(1);
    TakeLines();

    EventSystem& events = EventSystem::Of(runtime);
    EXPECT_TRUE(events.Click(accept.GetSceneObject()));
    EXPECT_TRUE(events.Tap({200.0f, 400.0f}));  // the accept button, by the pointer
    EXPECT_TRUE(events.Tap({200.0f, 700.0f}));  // the dimmer takes only pointer-down
    EXPECT_FALSE(events.Tap({20.0f, 20.0f}));   // nothing there: no line
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(presses.Presses, 1);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"tapped UI/Canvas/Accept", "tapped UI/Canvas/Accept",
                                                     "tapped UI/Canvas/Dimmer"}));
}

TEST_F(ScreenTraceTest, IsOffUnlessEnabled) {
    UseMenuScene();
    runtime.Scenes().LoadSceneAsync(0);
    Frames(2);
    EXPECT_EQ(ScreenTrace::Find(runtime), nullptr);
    EXPECT_TRUE(TakeLines().empty());
}

}  // namespace
}  // namespace Engine::Testing
