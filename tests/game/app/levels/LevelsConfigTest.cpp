/*
 * Checks how a count of completed levels is turned into level data. The count first goes through
 * LevelIndexFor, which wraps it into the main levels once the tutorial is done, and the index then
 * goes to GetLevelData. The fixture configurations differ in the lengths of their two lists, which
 * their names carry as tutorial count and main count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/Content.h"
#include "engine/loop/GameComposition.h"
#include "game/GameTypes.h"
#include "game/app/levels/LevelsConfig.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Kelvadon::Core::LevelSystem::LevelsConfig;

// AllTypesOf returns a callable, which is applied to the registry right away. This gives
// InstallContent a plain function to point to.
void RegisterTypes(Engine::TypeRegistry& types) {
    Engine::AllTypesOf(Kelvadon::GameDefinition())(types);
}

class LevelsConfigTest : public TestSupport::RuntimeFixture {
protected:
    LevelsConfigTest() {
        assets = &Engine::InstallContent(
            runtime, std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/game/app/fixtures/flow",
            &RegisterTypes);
    }

    // The level played after `completed` levels: the data's identifier.
    std::string Played(const LevelsConfig& config, int completed) {
        // A bad count is not stopped by the first call; it comes out as a bad index, and
        // GetLevelData throws for it.
        return config.GetLevelData(config.LevelIndexFor(completed)).Id();
    }

    Engine::AssetDatabase* assets = nullptr;
};

TEST_F(LevelsConfigTest, TutorialOnceThenTheMainLevelsInALoop) {
    const LevelsConfig& config = assets->LoadAsset<LevelsConfig>("config-2-3");
    // From 2 on, the main index is (completed - 2) % 3: 5 gives 0, 7 gives 2 and 10 gives 2 again.
    const std::vector<std::pair<int, std::string>> table = {
        {0, "level-t0"}, {1, "level-t1"}, {2, "level-m0"}, {3, "level-m1"}, {4, "level-m2"},
        {5, "level-m0"}, {6, "level-m1"}, {7, "level-m2"}, {8, "level-m0"}, {10, "level-m2"},
    };
    for (const auto& [completed, expected] : table) {
        EXPECT_EQ(Played(config, completed), expected) << "after " << completed << " completed levels";
    }
}

TEST_F(LevelsConfigTest, AnEmptyTutorialStartsWithTheFirstMainLevel) {
    const LevelsConfig& config = assets->LoadAsset<LevelsConfig>("config-0-2");
    EXPECT_EQ(Played(config, 0), "level-m0");
    // With no tutorial nothing is subtracted: 3 % 2 = 1.
    EXPECT_EQ(Played(config, 3), "level-m1");
}

TEST_F(LevelsConfigTest, ANegativeCountOrAMissingMainListFails) {
    const LevelsConfig& config = assets->LoadAsset<LevelsConfig>("config-2-3");
    EXPECT_THROW(config.GetLevelData(-1), std::domain_error);
    EXPECT_THROW(Played(config, -1), std::domain_error) << "a damaged profile gives a negative index";

    const LevelsConfig& tutorialOnly = assets->LoadAsset<LevelsConfig>("config-1-0");
    EXPECT_EQ(Played(tutorialOnly, 0), "level-t0");
    EXPECT_EQ(tutorialOnly.LevelIndexFor(4), 4) << "without main levels the count itself is the index";
    // Index 1 is one past the single tutorial level. A negative index is a domain error, while an
    // index beyond the lists is out of range.
    EXPECT_THROW(Played(tutorialOnly, 1), std::out_of_range);
}

}  // namespace
