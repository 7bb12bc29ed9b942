// Showing and hiding an interface root allocates nothing once warm: the continuations the kinds get fit in
// std::function's own storage and the callers' callbacks wait in entries the provider reuses. A program of
// its own: it counts every heap allocation (bench/support/CountingAllocator.h).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "bench/support/CountingAllocator.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/loop/GameComposition.h"
#include "game/GameTypes.h"
#include "game/interface/roots/RootBehavior.h"
#include "tests/support/RuntimeFixture.h"

namespace Kelvadon::Core::UI {
namespace {

struct RootCase {
    const char* Template;
    int FramesPerTransition;
};

class RootAllocationTest : public TestSupport::RuntimeFixture,
                           public ::testing::WithParamInterface<RootCase> {
protected:
    RootAllocationTest()
        : database(Engine::InstallContent(
              runtime, std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/game/interface/content",
              Engine::AllTypesOf(Kelvadon::GameDefinition()))) {
        BenchSupport::InstallLibraryCounting();
    }

    // Hides and shows the panel `cycles` times, each transition to its end; counts the callbacks run.
    void Cycle(RootBehavior& panel, int cycles) {
        for (int cycle = 0; cycle < cycles; ++cycle) {
            panel.Hide([this] { ++hidden; });
            Frames(GetParam().FramesPerTransition);
            panel.Show([this] { ++shown; });
            Frames(GetParam().FramesPerTransition);
        }
    }

    Engine::AssetDatabase& database;
    int hidden = 0;
    int shown = 0;
};

TEST_P(RootAllocationTest, ShowAndHideAllocateNothingOnceWarm) {
    Engine::SceneObject& object = Engine::Instantiate(database.LoadTemplate(GetParam().Template), *scene);
    RootBehavior& panel = *object.GetComponent<RootBehavior>();
    Frames(GetParam().FramesPerTransition);
    ASSERT_TRUE(panel.IsActive());
    Cycle(panel, 5);
    hidden = 0;
    shown = 0;

    BenchSupport::AllocationScope scope;
    Cycle(panel, 40);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(hidden, 40) << "every hide completed";
    EXPECT_EQ(shown, 40) << "every show completed";
}

// A canvas-group fade of 0.2 s and transform effects of up to 0.4 s, at 1/60 s a frame.
INSTANTIATE_TEST_SUITE_P(Kinds, RootAllocationTest,
                         ::testing::Values(RootCase{"test-fade-panel", 14},
                                           RootCase{"test-effects-panel", 26}),
                         [](const auto& info) {
                             return std::string(info.param.Template[5] == 'f' ? "CanvasGroup" : "Transform");
                         });

}  // namespace
}  // namespace Kelvadon::Core::UI
