/*
 * Tests the two loading views as they are built from the shipped templates, so the object paths
 * and components inside those templates are covered together with the code. Each test spawns a
 * view under a canvas, changes its visible state beforehand and then follows Show, UpdateProgress
 * and Hide. The returned tasks are checked before and after frames pass, because a loading run
 * waits for them.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/loop/GameComposition.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/app/loading/views/LoadingProcessView.h"
#include "game/app/loading/views/SplashScreenView.h"
#include "tests/support/RuntimeFixture.h"

namespace Kelvadon::Core::LoadingService::LoadingViews {
namespace {

// Template ids as the content database knows them. Spawn needs the id to match the requested view
// type.
constexpr const char* kLoadingScreen = "07fb4dc0-a233-4d1a-b176-0a8c6477bb75";
constexpr const char* kSplashScreen = "8c8c207d-abb1-41cd-b8e7-9a119bf46c61";

// The eighths are exact in binary, so their percentages are true halves: 12.5 goes down to 12 and
// 37.5 up to 38, each to the even neighbour. Ordinary rounding would give 13 and 63 for 0.125 and
// 0.625.
TEST(LoadingProcessViewPercentTest, RoundsHalvesToEvenAndClamps) {
    const struct {
        float Progress;
        int Percent;
    } cases[] = {
        {0.0f, 0},         {0.25f, 25},       {0.5f, 50},   {0.75f, 75},  {1.0f, 100},
        {1.0f / 3.0f, 33}, {2.0f / 3.0f, 67}, {0.125f, 12}, {0.375f, 38}, {0.625f, 62},
        {0.875f, 88},      {1.5f, 100},       {-0.25f, 0},  {0.005f, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadingProcessView::Percent(c.Progress), c.Percent) << "progress " << c.Progress;
    }
}

// The shipped view templates under a canvas of their own.
class LoadingViewsTest : public TestSupport::RuntimeFixture {
protected:
    // The database is a reference and has to be bound in the initializer list. The runtime it is
    // installed into belongs to the base class and therefore exists already.
    LoadingViewsTest()
        : database(Engine::InstallContent(runtime, std::filesystem::path(ROBOT_SOURCE_DIR) / "content",
                                          Engine::AllTypesOf(Kelvadon::GameDefinition()))) {
        canvas = &scene->CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }

    // Looks for the view on the root object of the instance and dereferences the result unchecked,
    // so the template must carry that component at its root.
    template <class View>
    View& Spawn(const char* templateId) {
        Engine::SceneObject& view = Engine::Instantiate(database.LoadTemplate(templateId), canvas);
        return *view.GetComponent<View>();
    }

    Engine::AssetDatabase& database;
    Engine::SceneObject* canvas = nullptr;
};

TEST_F(LoadingViewsTest, ProgressScreenShowsZeroThenEachFraction) {
    auto& view = Spawn<LoadingProcessView>(kLoadingScreen);
    auto& fill = *view.GetSceneObject().Find("Bar/Fill")->GetComponent<Engine::Image>();
    auto& text = *view.GetSceneObject().Find("Progress")->GetComponent<Engine::Text>();
    // A value other than zero, so that the reset done by Show can be seen.
    fill.SetFillAmount(0.7f);

    // The reset happens within the call, before the first frame, so an old value is never drawn.
    Engine::Task<> shown = view.Show();
    EXPECT_EQ(text.GetText(), "Loading 0%...");
    EXPECT_EQ(fill.FillAmount(), 0.0f);
    EXPECT_FALSE(shown.IsCompleted()) << "completes in the next frame";
    Frames(1);
    EXPECT_TRUE(shown.IsCompleted());

    view.UpdateProgress(0.375f);
    EXPECT_EQ(text.GetText(), "Loading 38%...");
    // Text and bar treat an overshoot differently: the text goes through the clamping percentage,
    // while the bar receives the raw fraction.
    view.UpdateProgress(1.25f);
    EXPECT_EQ(text.GetText(), "Loading 100%...");
    EXPECT_EQ(fill.FillAmount(), 1.25f) << "the fill amount is passed unchanged";

    Engine::Task<> hidden = view.Hide();
    EXPECT_FALSE(hidden.IsCompleted());
    Frames(1);
    EXPECT_TRUE(hidden.IsCompleted());
    EXPECT_EQ(text.GetText(), "Loading 100%...") << "hiding changes nothing on screen";
}

TEST_F(LoadingViewsTest, SplashViewFadesInFromTransparentAndOutFromWhereItIs) {
    auto& view = Spawn<SplashScreenView>(kSplashScreen);
    auto& group = *view.GetSceneObject().GetComponent<Engine::CanvasGroup>();
    // Full alpha first, since a group that was transparent already could not show that Show resets
    // it.
    group.SetAlpha(1.0f);

    Engine::Task<> shown = view.Show();
    EXPECT_EQ(group.Alpha(), 0.0f) << "starts from full transparency even when visible";
    view.UpdateProgress(0.5f);  // no effect
    Frames(10);
    EXPECT_FALSE(shown.IsCompleted());
    Frames(10);  // 0.3 s in all, and the continuation in the update after the tween's end
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(group.Alpha(), 1.0f);

    // Half alpha tells a fade from the current value apart from one that begins at full alpha.
    // After one frame the value must lie strictly between 0 and 0.5.
    group.SetAlpha(0.5f);
    Engine::Task<> hidden = view.Hide();
    Frames(1);
    EXPECT_LT(group.Alpha(), 0.5f);
    EXPECT_GT(group.Alpha(), 0.0f);
    Frames(20);
    EXPECT_TRUE(hidden.IsCompleted());
    EXPECT_EQ(group.Alpha(), 0.0f);
}

}  // namespace
}  // namespace Kelvadon::Core::LoadingService::LoadingViews
