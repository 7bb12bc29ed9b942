/*
 * Opens the shipped popups through the popup service in a real runtime and taps their buttons as a
 * player would. The fixture loads the content and switches on screen tracing before a test opens
 * anything, so the log holds the whole life of a popup. One test runs four kinds in turn on the
 * same service and checks the result handed back. The other compares the trace of one popup, from
 * scene load to scene unload, line by line.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/di/ContextRegistry.h"
#include "engine/loop/GameComposition.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenTrace.h"
#include "game/GameTypes.h"
#include "game/interface/popups/PopupService.h"
#include "game/interface/popups/concrete/EulaPopup.h"
#include "game/interface/popups/concrete/LosePopup.h"
#include "game/interface/popups/concrete/StartGamePopup.h"
#include "game/interface/popups/concrete/WinPopup.h"
#include "tests/support/RuntimeFixture.h"

namespace Kelvadon::Core::Popups {
namespace {

// The shipped Popups scene (build index 2) and popup templates, with the settings content/README.md gives.
class ShippedPopupsTest : public TestSupport::RuntimeFixture {
protected:
    ShippedPopupsTest() {
        Engine::InstallContent(runtime, std::filesystem::path(ROBOT_SOURCE_DIR) / "content",
                               Engine::AllTypesOf(Kelvadon::GameDefinition()));
        Engine::ContextRegistry::Of(runtime);
        Engine::ScreenTrace::Enable(runtime);
        settings.PopupSceneIndex = 2;
        settings.SetPopupTemplates({Engine::TemplateRef<Popup>("57371904-6359-4cd3-b88f-a710fc1ee890"),
                                    Engine::TemplateRef<Popup>("defe9e32-cdd9-4f01-9d5c-bc220112cf29"),
                                    Engine::TemplateRef<Popup>("f34f85e7-4d15-4332-9f0a-6253440cce98"),
                                    Engine::TemplateRef<Popup>("1514027d-ce58-4bc2-87a5-3644de971d45")});
    }

    // Opens a popup of kind T, waits for its fade-in, taps the button at `button` (below the popup) and
    // gives the result the request received.
    template <class T>
    std::optional<bool> OpenAndTap(const std::string& button) {
        T* popup = nullptr;
        // Collects every call of the result callback, so that a second call fails the size check
        // below instead of overwriting the first.
        std::vector<std::optional<bool>> results;
        service.ShowPopup<T>([&](T& opened) { popup = &opened; },
                             [&](std::optional<bool> result) { results.push_back(result); },
                             CanvasSortOrder::Default);
        Frames(20);
        if (popup == nullptr) {
            ADD_FAILURE() << "the popup did not open";
            return std::nullopt;
        }
        Engine::SceneObject* target = popup->GetSceneObject().Find(button);
        // The null check comes first, so a wrong button path ends in the failure message and not
        // in a dereference of null.
        if (target == nullptr || !Engine::EventSystem::Of(runtime).Click(*target)) {
            ADD_FAILURE() << "nothing took the tap on " << button;
            return std::nullopt;
        }
        // At 1/60 s a frame this gives the popup three seconds to close and report.
        Frames(180);
        EXPECT_EQ(results.size(), 1u);
        return results.empty() ? std::nullopt : results.front();
    }

    std::vector<std::string> TraceLines() const {
        std::vector<std::string> lines;
        for (const std::string& text : log->Texts(Engine::LogLevel::Info)) {
            if (text.rfind("trace: ", 0) == 0) {
                // The prefix is 7 characters long, so the search starts behind it and cuts up to
                // the next ": " only. Later ones stay, as in the text lines, where a colon parts
                // the path from the label.
                lines.push_back(text.substr(text.find(": ", 7) + 2));
            }
        }
        return lines;
    }

    // Declared before the service, which is constructed from it; the constructor body fills in the
    // scene index and templates after both members exist.
    PopupService::Settings settings;
    PopupService service{settings};
};

TEST_F(ShippedPopupsTest, EachPopupClosesWithTrueThroughItsButton) {
    EXPECT_EQ(OpenAndTap<Concrete::EulaPopup>("Panel/Accept"), true);
    EXPECT_EQ(OpenAndTap<Concrete::StartGamePopup>("Panel/Start"), true);
    EXPECT_EQ(OpenAndTap<Concrete::WinPopup>("Panel/Continue"), true);
    EXPECT_EQ(OpenAndTap<Concrete::LosePopup>("Panel/Retry"), true);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0u) << log->Texts(Engine::LogLevel::Error).front();
}

TEST_F(ShippedPopupsTest, TheTraceShowsTheAgreementComingAndGoing) {
    OpenAndTap<Concrete::EulaPopup>("Panel/Accept");
    const std::vector<std::string> expected = {
        "scene loaded Popups",
        "shown Popups/Canvas",
        "shown Popups/Canvas/Dimmer",
        "shown Popups/Canvas/EulaPopup(Clone)",
        "text Popups/Canvas/EulaPopup(Clone)/Panel/Title: \"Terms of use\"",
        "text Popups/Canvas/EulaPopup(Clone)/Panel/Body: \"Please read and accept the end-user agreement to "
        "play.\"",
        "text Popups/Canvas/EulaPopup(Clone)/Panel/Link/Label: \"Read the agreement\"",
        "text Popups/Canvas/EulaPopup(Clone)/Panel/Accept/Label: \"Accept\"",
        "tapped Popups/Canvas/EulaPopup(Clone)/Panel/Accept",
        "hidden Popups/Canvas/EulaPopup(Clone)",
        "scene unloaded Popups",
    };
    // Compares whole lists, so an extra, missing or reordered trace line fails too.
    EXPECT_EQ(TraceLines(), expected);
}

}  // namespace
}  // namespace Kelvadon::Core::Popups
