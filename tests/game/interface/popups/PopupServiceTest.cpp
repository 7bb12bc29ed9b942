/*
 * Checks the popup service from request to result, with real scenes, fades and taps run by the
 * game harness. The first request loads a popup scene, later ones share it, and closing the last
 * popup unloads it. Requests made while the scene is loading or unloading wait and are then served
 * in order, whereas a request on a loaded scene is served before ShowPopup returns. The tests
 * watch two callbacks per request, one for the opened popup and one for its result. A close goes
 * through only after the fade-in, so tests run some frames before they tap.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/core/NullReferenceError.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRef.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/SceneUtils.h"
#include "game/interface/popups/PopupService.h"
#include "game/interface/popups/concrete/EulaPopup.h"
#include "game/interface/popups/concrete/LosePopup.h"
#include "game/interface/popups/concrete/StartGamePopup.h"
#include "game/interface/popups/concrete/WinPopup.h"
#include "tests/support/GameHarness.h"

namespace Kelvadon::Core::Popups {
namespace {

using Concrete::EulaPopup;
using Concrete::LosePopup;
using Concrete::StartGamePopup;
using Concrete::WinPopup;
using Utils::SceneUtils;

// Used both for the settings and for counting loaded scenes, so the two must name the same scene
// of the fixture's content.
constexpr int kPopupScene = 1;

TestSupport::GameHarnessOptions FixtureContent() {
    TestSupport::GameHarnessOptions options;
    options.Content = std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/game/interface/content";
    return options;
}

// Takes the ids by value so that each string can be moved into its template reference. Their order
// is kept, and it matters when a lookup matches several templates.
PopupService::Settings SettingsWith(std::vector<std::string> templateIds) {
    PopupService::Settings settings;
    settings.PopupSceneIndex = kPopupScene;
    std::vector<Engine::TemplateRef<Popup>> templates;
    for (std::string& id : templateIds) {
        templates.emplace_back(std::move(id));
    }
    settings.SetPopupTemplates(std::move(templates));
    return settings;
}

// The popup service over the fixture's popup scene (build index 1: a canvas at sorting order 5 with a dimmer
// that fades to 0.8 in 0.2 s and out in 0.5 s) and popup templates that fade in 0.2 s.
class PopupServiceTest : public ::testing::Test {
protected:
    // Results each request's onClose received, in order.
    std::vector<std::optional<bool>> results;
    // Results are appended as popups close, which can differ from the order of the requests. The
    // callback writes to this fixture, so it must not be called after the fixture is gone.
    PopupClosed Record() {
        return [this](std::optional<bool> result) { results.push_back(result); };
    }

    // Goes through the loaded scenes instead of asking whether one is loaded, so that a second
    // copy shows up as 2.
    int PopupScenesLoaded() {
        int count = 0;
        Engine::SceneManager& scenes = game.Runtime().Scenes();
        for (int i = 0; i < scenes.SceneCount(); ++i) {
            count += scenes.GetSceneAt(i)->BuildIndex() == kPopupScene ? 1 : 0;
        }
        return count;
    }

    // Needs the popup scene to be loaded, because the dimmer is part of it.
    float DimmerAlpha() {
        return game.RequireComponent<Engine::CanvasGroup>("Popups/Canvas/Dimmer")->Alpha();
    }
    // The position among the canvas's children tells which popups the dimmer covers: those with a
    // lower index lie below it.
    int DimmerIndex() { return game.Require("Popups/Canvas/Dimmer")->SiblingIndex(); }

    // The order of these three members matters. The service is built from finished settings, and
    // since members are destroyed in reverse, it is gone before the game it works in.
    TestSupport::GameHarness game{FixtureContent()};
    PopupService::Settings settings = SettingsWith({"test-win", "test-lose", "test-eula", "test-start"});
    PopupService service{settings};
};

TEST_F(PopupServiceTest, FirstRequestLoadsThePopupSceneAndTheLastCloseUnloadsIt) {
    WinPopup* opened = nullptr;
    service.ShowPopup<WinPopup>([&](WinPopup& popup) { opened = &popup; }, Record(),
                                CanvasSortOrder::Default);
    EXPECT_EQ(opened, nullptr) << "the scene has to load first; the request returns at once";
    ASSERT_TRUE(game.RunUntil([&] { return opened != nullptr; }, 5, "the win popup"));
    EXPECT_EQ(service.RootCanvas()->SortingOrder(), 1);
    EXPECT_EQ(opened->GetSceneObject().Parent(), &service.RootCanvas()->GetSceneObject());

    // At 60 frames a second this is 0.25 s, a little more than the 0.2 s that the dimmer and the
    // popup take to fade in.
    game.Frames(15);  // both fades are over
    EXPECT_TRUE(Engine::Approximately(DimmerAlpha(), 0.8f));
    EXPECT_TRUE(opened->Root()->IsActive());
    EXPECT_EQ(DimmerIndex(), 0) << "directly below the only popup";

    ASSERT_TRUE(game.Tap("Popups/Canvas/WinPopup(Clone)/Continue"));
    // 0.75 s at 60 frames a second, so still inside the button's wait.
    game.Frames(45);
    EXPECT_TRUE(results.empty()) << "the continue button waits a second of real time";
    ASSERT_TRUE(game.RunUntil([&] { return !results.empty(); }, 60, "the win popup's result"));
    EXPECT_EQ(results, (std::vector<std::optional<bool>>{true}));
    EXPECT_FALSE(SceneUtils::IsSceneLoaded(kPopupScene)) << "unloaded at the end of the closing frame";
    EXPECT_TRUE(service.OpenPopups().empty());

    // The next request loads the scene again and the dimmer fades in again.
    opened = nullptr;
    service.ShowPopup<WinPopup>([&](WinPopup& popup) { opened = &popup; }, Record(),
                                CanvasSortOrder::Default);
    ASSERT_TRUE(game.RunUntil([&] { return opened != nullptr; }, 5, "the second win popup"));
    // Read before the fade has had time to finish. A dimmer that kept its old opacity would
    // already be at 0.8.
    EXPECT_LT(DimmerAlpha(), 0.8f);
    game.Frames(15);
    EXPECT_TRUE(Engine::Approximately(DimmerAlpha(), 0.8f));
}

TEST_F(PopupServiceTest, RequestsDuringTheLoadAndTheUnloadEachGetTheirPopupAndOneResult) {
    std::vector<std::string> opened;
    service.ShowPopup<StartGamePopup>([&](StartGamePopup&) { opened.push_back("start"); }, Record(),
                                      CanvasSortOrder::Default);
    service.ShowPopup<LosePopup>([&](LosePopup&) { opened.push_back("lose"); }, Record(),
                                 CanvasSortOrder::Default);
    // One frame puts the third request after the load has begun, while the first two were made
    // before any frame ran.
    game.Frames(1);
    service.ShowPopup<EulaPopup>([&](EulaPopup&) { opened.push_back("eula"); }, Record(),
                                 CanvasSortOrder::OnTop);
    ASSERT_TRUE(game.RunUntil([&] { return opened.size() == 3; }, 5, "three popups"));
    EXPECT_EQ(opened, (std::vector<std::string>{"start", "lose", "eula"}));
    EXPECT_EQ(PopupScenesLoaded(), 1) << "one popup scene for all requests";
    EXPECT_EQ(service.OpenPopups().size(), 3u);
    EXPECT_EQ(service.RootCanvas()->SortingOrder(), 999);
    // The children are now start, lose, dimmer, eula, which puts the dimmer at index 2.
    EXPECT_EQ(DimmerIndex(), 2) << "below the newest popup, above the older ones";

    // Once the scene is loaded a request is served before it returns.
    service.ShowPopup<WinPopup>([&](WinPopup&) { opened.push_back("win"); }, Record(),
                                CanvasSortOrder::Default);
    EXPECT_EQ(opened.back(), "win");
    EXPECT_EQ(service.RootCanvas()->SortingOrder(), 1) << "the latest request decides the order";
    // Lets the win popup finish its fade-in; a close before that would be dropped and the tap
    // below would have no effect.
    game.Frames(15);

    // The dimmer closes the newest popup with false, and moves below the next one.
    ASSERT_TRUE(game.Tap("Popups/Canvas/Dimmer"));
    ASSERT_TRUE(game.RunUntil([&] { return results.size() == 1; }, 30, "the dimmer's close"));
    EXPECT_EQ(results, (std::vector<std::optional<bool>>{false}));
    game.Frames(1);
    EXPECT_EQ(service.OpenPopups().size(), 3u);
    // With the win popup gone the children are start, lose, dimmer, eula again.
    EXPECT_EQ(DimmerIndex(), 2);
    // The agreement asked for OnTop and is the newest popup again, yet the order stays at 1:
    // closing a popup does not bring back an earlier request's order.
    EXPECT_EQ(service.RootCanvas()->SortingOrder(), 1);

    // Close the three others; the last close starts the unload, and a request made right then, in the same
    // frame, waits for it and loads the scene again.
    std::vector<Popup*> open = service.OpenPopups();
    // Hooked to the agreement because it closes last, so the new request is made from inside the
    // very close that empties the service.
    open[2]->OnClosed.SubscribeForever([&](std::optional<bool>) {
        service.ShowPopup<WinPopup>([&](WinPopup&) { opened.push_back("after unload"); }, Record(),
                                    CanvasSortOrder::Default);
    });
    open[1]->Close(true);  // the older ones may close by themselves; the dimmer stays below the newest
    open[0]->Close(false);
    game.Frames(15);
    EXPECT_EQ(service.OpenPopups().size(), 1u);
    // Only the agreement is left above the dimmer.
    EXPECT_EQ(DimmerIndex(), 0);
    ASSERT_TRUE(game.Tap("Popups/Canvas/EulaPopup(Clone)/Accept"));
    ASSERT_TRUE(game.RunUntil([&] { return opened.back() == "after unload"; }, 40,
                              "the popup requested at the "
                              "last close"));
    EXPECT_EQ(PopupScenesLoaded(), 1);
    // In closing order: win by the dimmer, lose with true, start with false, agreement accepted.
    // The popup opened after the unload is still open and has added nothing.
    EXPECT_EQ(results, (std::vector<std::optional<bool>>{false, true, false, true}));
    EXPECT_EQ(service.OpenPopups().size(), 1u);
}

TEST_F(PopupServiceTest, MissingTemplateFailsAtOnceAndDoesNothing) {
    PopupService::Settings onlyWin = SettingsWith({"test-win"});
    PopupService winOnly(onlyWin);
    bool called = false;
    try {
        // The template is looked up before anything else happens: the error reaches the caller
        // directly, neither callback runs, and no scene load is started.
        winOnly.ShowPopup<EulaPopup>([&](EulaPopup&) { called = true; },
                                     [&](std::optional<bool>) { called = true; }, CanvasSortOrder::OnTop);
        FAIL() << "expected a NullReferenceError";
    } catch (const Engine::NullReferenceError& error) {
        EXPECT_STREQ(error.what(),
                     "Popup With Type Kelvadon.Core.Popups.Concrete.EulaPopup not exist in config");
    }
    game.Frames(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(PopupScenesLoaded(), 0);
    // A template of a derived kind matches the base kind.
    EXPECT_EQ(&settings.GetPopupTemplate<Popup>(), &settings.GetPopupTemplate<WinPopup>());
}

TEST_F(PopupServiceTest, APopupSceneWithoutCanvasFailsTheRequestWithOneErrorLine) {
    PopupService::Settings noCanvas = SettingsWith({"test-win"});
    noCanvas.PopupSceneIndex = 0;  // the fixture's empty start scene, loaded already
    PopupService broken(noCanvas);
    bool called = false;
    // Unlike a missing template, this failure is not thrown to the caller. It goes to the log, and
    // both callbacks stay uncalled.
    broken.ShowPopup<WinPopup>([&](WinPopup&) { called = true; }, [&](std::optional<bool>) { called = true; },
                               CanvasSortOrder::Default);
    game.Frames(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(
        game.Logged("the popup scene Start has no canvas among its root objects", Engine::LogLevel::Error))
        << game.LogText();
}

TEST_F(PopupServiceTest, AServiceGoneDuringTheLoadCreatesNothing) {
    auto shortLived = std::make_unique<PopupService>(settings);
    bool called = false;
    shortLived->ShowPopup<WinPopup>([&](WinPopup&) { called = true; },
                                    [&](std::optional<bool>) { called = true; }, CanvasSortOrder::Default);
    shortLived->ShowPopup<LosePopup>(nullptr, nullptr, CanvasSortOrder::Default);  // waits for the first load
    // Destroys the service with one request loading the scene and another queued behind it. The
    // load still completes, as the canvas looked up below shows, but neither request may create a
    // popup or touch the service afterwards.
    shortLived.reset();
    game.Frames(5);
    EXPECT_FALSE(called);
    EXPECT_EQ(game.Require("Popups/Canvas")->ChildCount(), 1u) << "only the dimmer";
    EXPECT_FALSE(game.Logged("", Engine::LogLevel::Error)) << game.LogText(Engine::LogLevel::Error);
}

TEST_F(PopupServiceTest, APopupSceneLoadedByOthersIsUsedAsItIs) {
    game.Runtime().Scenes().LoadSceneAsync(kPopupScene);
    // The load needs a frame to complete; the check below makes sure the service really meets a
    // loaded scene.
    game.Frames(1);
    ASSERT_TRUE(SceneUtils::IsSceneLoaded(kPopupScene));
    bool opened = false;
    // With the scene present there is nothing to wait for, so the popup opens within this call.
    service.ShowPopup<WinPopup>([&](WinPopup&) { opened = true; }, Record(), CanvasSortOrder::Default);
    EXPECT_TRUE(opened) << "no second copy of the scene is loaded";
    EXPECT_EQ(PopupScenesLoaded(), 1);
    game.Frames(15);
    EXPECT_TRUE(Engine::Approximately(DimmerAlpha(), 0.8f)) << "its dimmer was faded in as after a load";
}

TEST_F(PopupServiceTest, EachPopupReportsOnceWhateverClosesIt) {
    Popup* win = nullptr;
    service.ShowPopup<WinPopup>([&](WinPopup& popup) { win = &popup; }, Record(), CanvasSortOrder::Default);
    ASSERT_TRUE(game.RunUntil([&] { return win != nullptr; }, 5, "the win popup"));
    game.Frames(15);
    ASSERT_TRUE(game.Tap("Popups/Canvas/WinPopup(Clone)/Continue"));
    game.Frames(20);
    // Starts a second wait about 20 frames into the first. The 120 frames that follow outlast
    // both, so the second wait ends on a popup that has already reported.
    ASSERT_TRUE(game.Tap("Popups/Canvas/WinPopup(Clone)/Continue"));
    game.Frames(120);
    EXPECT_EQ(results, (std::vector<std::optional<bool>>{true})) << "two waits, one result";

    // A dimmer tap during the lose popup's wait closes it with false; the wait's own close changes nothing.
    results.clear();
    Popup* lose = nullptr;
    service.ShowPopup<LosePopup>([&](LosePopup& popup) { lose = &popup; }, Record(),
                                 CanvasSortOrder::Default);
    ASSERT_TRUE(game.RunUntil([&] { return lose != nullptr; }, 5, "the lose popup"));
    game.Frames(15);
    ASSERT_TRUE(game.Tap("Popups/Canvas/LosePopup(Clone)/Close"));
    game.Frames(10);
    // Comes 10 frames after the tap on Close, while that wait is still running, so the dimmer's
    // false is the result that counts.
    ASSERT_TRUE(game.Tap("Popups/Canvas/Dimmer"));
    game.Frames(180);
    EXPECT_EQ(results, (std::vector<std::optional<bool>>{false}));
}

TEST_F(PopupServiceTest, AgreementAcceptDuringTheFadeInIsDroppedAndTheLinkOpensTheAddress) {
    std::vector<std::string> openedUrls;
    // Replaces the opener so that the tap on the link is recorded here instead of starting a
    // browser; returning true reports the address as opened.
    game.Runtime().App().SetUrlOpener([&](const std::string& url) {
        openedUrls.push_back(url);
        return true;
    });
    Popup* eula = nullptr;
    service.ShowPopup<EulaPopup>([&](EulaPopup& popup) { eula = &popup; }, Record(), CanvasSortOrder::OnTop);
    ASSERT_TRUE(game.RunUntil([&] { return eula != nullptr; }, 5, "the agreement"));
    // Two frames are well inside the 0.2 s fade-in, so the tap below arrives too early on purpose.
    game.Frames(2);
    ASSERT_TRUE(game.Tap("Popups/Canvas/EulaPopup(Clone)/Accept"));
    // Long enough for the fade-in to end and for a postponed close to show itself: the early tap
    // is discarded, not kept for later.
    game.Frames(30);
    EXPECT_TRUE(results.empty()) << "a close during the fade-in is dropped";

    ASSERT_TRUE(game.Tap("Popups/Canvas/EulaPopup(Clone)/Link"));
    EXPECT_EQ(openedUrls, (std::vector<std::string>{"https://example.org/eula"}));
    // The same button works now that the popup is fully shown, so the dropped tap did not use it
    // up.
    ASSERT_TRUE(game.Tap("Popups/Canvas/EulaPopup(Clone)/Accept"));
    ASSERT_TRUE(game.RunUntil([&] { return !results.empty(); }, 30, "the accepted agreement"));
    EXPECT_EQ(results, (std::vector<std::optional<bool>>{true}));
}

TEST_F(PopupServiceTest, PopupsWithoutRootOrAlreadyOpaqueOpenWithoutTransition) {
    // These templates need a service of their own, because the fixture's service already has other
    // templates for the same popup kinds.
    PopupService::Settings other = SettingsWith({"test-bare-start", "test-opaque-win"});
    PopupService plain(other);
    Popup* bare = nullptr;
    Popup* opaque = nullptr;
    plain.ShowPopup<StartGamePopup>([&](StartGamePopup& popup) { bare = &popup; }, Record(),
                                    CanvasSortOrder::Default);
    plain.ShowPopup<WinPopup>([&](WinPopup& popup) { opaque = &popup; }, Record(), CanvasSortOrder::Default);
    // Waiting for the second popup is enough, since queued requests are served in order and `bare`
    // is set by then.
    ASSERT_TRUE(game.RunUntil([&] { return opaque != nullptr; }, 5, "both popups"));
    game.Frames(1);
    EXPECT_EQ(bare->Root(), nullptr);
    EXPECT_TRUE(opaque->Root()->IsActive()) << "opaque from the start: shown without a fade";

    // Without a root there is nothing to fade out, so the result is there when Close returns, with
    // no frame in between.
    bare->Close(true);
    EXPECT_EQ(results, (std::vector<std::optional<bool>>{true})) << "no root: closed at once";
    opaque->Close(false);
    // The opaque popup has a root, so its close gets time for a fade-out before the result is
    // checked.
    game.Frames(15);
    EXPECT_EQ(results, (std::vector<std::optional<bool>>{true, false}));
}

}  // namespace
}  // namespace Kelvadon::Core::Popups
