/*
 * Breaks one designer reference at a time in a private copy of the shipped content and checks that
 * validation reports it once, with the right file, JSON path and message. A case runs in a fixed
 * order: SetUp copies the content, the test replaces one piece of text, validation reads the copy,
 * and TearDown deletes it. The cases are rows of data, so another reference needs only another
 * row. The expected texts depend on the shipped files and have to follow when those change.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/DataIssue.h"
#include "engine/loop/GameComposition.h"
#include "game/GameTypes.h"
#include "tests/support/GameHarness.h"

namespace Kelvadon::Game::UI {
namespace {

// One designer reference left unset in a copy of the shipped content: the file, the text replaced in it, and
// the one problem the content check gives (the same check refuses a start).
struct UnsetReference {
    // Becomes part of the test's name and of the folder's name, so it has to be unique and made of
    // letters and digits only.
    const char* Name;
    // Relative to the content root. It selects the file to change and is also the file the issue
    // has to name.
    const char* File;
    // Has to match the file character for character, spaces included, and occur in it exactly
    // once.
    const char* Set;
    // Either the field with null or an empty text that drops the field altogether.
    const char* Unset;
    // Indexes count from zero, so moving an object or a component in the shipped file changes this
    // path.
    const char* Path;
    const char* Message;
};

class UnsetReferenceTest : public ::testing::TestWithParam<UnsetReference> {
protected:
    void SetUp() override {
        // The case name and the process id keep cases that run at the same time in separate
        // processes out of each other's folder.
        _copy = std::filesystem::temp_directory_path() /
                ("robot-game-unset-" + std::string(GetParam().Name) + "-" + std::to_string(::getpid()));
        // Clears what an ended run with the same process id may have left, since a copy without an
        // overwrite option fails on files that exist.
        std::filesystem::remove_all(_copy);
        std::filesystem::copy(TestSupport::ShippedContent(), _copy, std::filesystem::copy_options::recursive);
    }
    void TearDown() override { std::filesystem::remove_all(_copy); }

    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        const std::filesystem::path path = _copy / file;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        const std::size_t at = content.find(from);
        ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
        // Searches again from one character past the first match. A second match would leave open
        // which object was changed, and the expected path could belong to the other.
        ASSERT_EQ(content.find(from, at + 1), std::string::npos) << from << " is in " << file << " twice";
        content.replace(at, from.size(), to);
        // The temporary stream closes at the end of this statement, so the new text is on disk
        // before validation reads it.
        std::ofstream(path, std::ios::trunc) << content;
    }

    std::filesystem::path _copy;
};

TEST_P(UnsetReferenceTest, IsOneProblemNamingTheFileTheFieldAndTheObject) {
    const UnsetReference& reference = GetParam();
    Replace(reference.File, reference.Set, reference.Unset);
    const std::vector<Engine::DataIssue> issues = Engine::ValidateGameContent(_copy, GameDefinition());
    // A template that cannot be loaded is reported again where it is used (its users' files); the mistake
    // itself is told once.
    std::vector<Engine::DataIssue> unset;
    for (const Engine::DataIssue& issue : issues) {
        if (issue.Message.find("is not set") != std::string::npos) {
            unset.push_back(issue);
        }
    }
    ASSERT_EQ(unset.size(), 1u) << Engine::FormatIssues(issues);
    EXPECT_EQ(std::filesystem::path(unset[0].File), _copy / reference.File);
    EXPECT_EQ(unset[0].Path, reference.Path);
    EXPECT_EQ(unset[0].Message, reference.Message);
    // Follow-up problems are accepted in other files, but in the changed file each issue has to
    // carry the expected message.
    for (const Engine::DataIssue& issue : issues) {
        if (issue.File == unset[0].File) {
            EXPECT_EQ(issue.Message, unset[0].Message) << "another problem in the changed file";
        }
    }
}

// Covers null as well as a missing field, in the scene and in templates. Where a field is dropped,
// its trailing comma belongs to the replaced text, as in "_locked": "locked", because the rest has
// to stay valid JSON.
INSTANTIATE_TEST_SUITE_P(
    ShippedContent, UnsetReferenceTest,
    ::testing::Values(UnsetReference{"AHudHandlersPanelSetToNull", "scenes/Game.scene.json",
                                     "\"_ui\": \"hud-panel\"", "\"_ui\": null",
                                     "$.Objects[7].Children[2].Components[0].Fields._ui",
                                     "GameUIHandler on \"Hud/Handler\": _ui is not set"},
                      UnsetReference{"AnInstallersReferenceLeftOut", "scenes/Game.scene.json",
                                     "\"_uiHandler\": \"hud-handler\",", "",
                                     "$.Objects[0].Components[4].Fields._uiHandler",
                                     "GameUIInstaller on \"GameContext\": _uiHandler is not set"},
                      UnsetReference{"ARobotButtonsLockLeftOut", "interface/hud/RobotButton.template.json",
                                     "\"_locked\": \"locked\",", "", "$.Root.Components[6].Fields._locked",
                                     "HeroButton on \"RobotButton\": _locked is not set"},
                      UnsetReference{"AFinishZonesEndPointSetToNull", "play/finish/FinishZone.template.json",
                                     "\"_endPoint\": \"end\"", "\"_endPoint\": null",
                                     "$.Root.Components[2].Fields._endPoint",
                                     "FinishFacade on \"FinishZone\": _endPoint is not set"},
                      UnsetReference{"AWinPopupsButtonSetToNull", "interface/popups/WinPopup.template.json",
                                     "\"_continueButton\": \"continue\"", "\"_continueButton\": null",
                                     "$.Root.Components[2].Fields._continueButton",
                                     "WinPopup on \"WinPopup\": _continueButton is not set"}),
    [](const ::testing::TestParamInfo<UnsetReference>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace Kelvadon::Game::UI
