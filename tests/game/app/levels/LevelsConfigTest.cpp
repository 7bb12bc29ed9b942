/*
 * Checks how a count of completed levels becomes a level: the tutorial plays once, then the main
 * levels repeat. Two routes supply configurations: assets loaded from the test content, and JSON
 * read straight into an object for shapes that content would refuse. The tests look at the level
 * chosen, the exceptions for impossible counts and the exact messages of Validate.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/Content.h"
#include "engine/data/FieldProblem.h"
#include "engine/data/Json.h"
#include "engine/loop/GameComposition.h"
#include "game/GameTypes.h"
#include "game/app/levels/LevelsConfig.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Kelvadon::Core::LevelSystem::LevelsConfig;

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
        // Two steps, either of which may throw: the count is turned into an index, then the index
        // into level data. The tests use this to check the pair as a whole.
        return config.GetLevelData(config.LevelIndexFor(completed)).Id();
    }

    // A configuration read from `json` into an object of the test's own, past the checks a content load
    // makes of the whole asset: what code could build.
    std::unique_ptr<LevelsConfig> ReadUnchecked(const char* json) {
        auto config = std::make_unique<LevelsConfig>();
        Engine::ReadContext context("unchecked");
        // Assets and types are set before reading so that level names in the JSON can be resolved.
        // Issues are looked at only after RunDeferred, as the postponed work may add more.
        context.Assets = assets;
        context.Types = &Engine::TypeRegistry::Of(runtime);
        Engine::ReadJson(*config, nlohmann::ordered_json::parse(json), context);
        context.RunDeferred();
        for (const Engine::DataIssue& issue : context.Issues()) {
            ADD_FAILURE() << issue.Path << ": " << issue.Message;
        }
        return config;
    }

    Engine::AssetDatabase* assets = nullptr;
};

TEST_F(LevelsConfigTest, TutorialOnceThenTheMainLevelsInALoop) {
    const LevelsConfig& config = assets->LoadAsset<LevelsConfig>("config-2-3");
    // With two tutorial and three main levels, a count of 2 or more picks main level (count - 2) %
    // 3: 5 gives 0, so level-m0, and 10 gives 8 % 3 = 2, so level-m2.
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
    // Two main levels and no tutorial: 3 % 2 = 1, the second main level.
    EXPECT_EQ(Played(config, 3), "level-m1");
}

TEST_F(LevelsConfigTest, ANegativeCountOrAMissingMainListFails) {
    const LevelsConfig& config = assets->LoadAsset<LevelsConfig>("config-2-3");
    EXPECT_THROW(config.GetLevelData(-1), std::domain_error);
    EXPECT_THROW(Played(config, -1), std::domain_error) << "a damaged profile gives a negative index";

    // Content never holds a configuration without main levels (see below); one built past the content
    // checks plays its tutorial and then fails instead of picking a level.
    const auto tutorialOnly = ReadUnchecked(R"({"Tutorial": ["level-t0"], "Main": []})");
    EXPECT_EQ(Played(*tutorialOnly, 0), "level-t0");
    // A remainder by zero main levels would be undefined, so the count has to pass through
    // unwrapped; looking up that index is what then fails.
    EXPECT_EQ(tutorialOnly->LevelIndexFor(4), 4) << "without main levels the count itself is the index";
    EXPECT_THROW(Played(*tutorialOnly, 1), std::out_of_range);
}

TEST_F(LevelsConfigTest, ContentWithoutMainLevelsOrWithAnEmptyEntryIsRefused) {
    // Each message starts with the list at fault. An empty Main is refused with or without a
    // tutorial, and a null entry is found in either list, also behind a valid one.
    const std::vector<std::pair<std::string, std::string>> table = {
        {R"({"Tutorial": ["level-t0"], "Main": []})",
         "Main: expected 1 or more levels (the main levels repeat after the tutorial), found an empty list"},
        {R"({"Tutorial": [], "Main": []})",
         "Main: expected 1 or more levels (the main levels repeat after the tutorial), found an empty list"},
        {R"({"Tutorial": [null], "Main": ["level-m0"]})",
         "Tutorial: every entry must name a LevelData asset"},
        {R"({"Tutorial": [], "Main": ["level-m0", null]})", "Main: every entry must name a LevelData asset"},
    };
    for (const auto& [json, expected] : table) {
        const auto config = ReadUnchecked(json.c_str());
        // Caught by hand because the text matters as well as the type; reaching the line after
        // Validate means nothing was thrown, which is reported as a failure.
        try {
            config->Validate();
            ADD_FAILURE() << json << " passed";
        } catch (const Engine::FieldProblem& problem) {
            EXPECT_EQ(std::string(problem.what()), expected) << json;
        }
    }
    // The counterpart of the refusals: an empty tutorial is allowed as long as there are main
    // levels.
    EXPECT_NO_THROW(assets->LoadAsset<LevelsConfig>("config-0-2").Validate());
}

}  // namespace
