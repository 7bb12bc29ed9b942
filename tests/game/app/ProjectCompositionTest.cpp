// The project container of the shipped game as its installers and assets compose it: the records bound are
// the assets' own (each asset's records, not copies), each service is bound to the implementation the
// installer names, and the project's bus declares every signal of the level flow and of the analytics.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SignalBus.h"
#include "game/app/GameSettings.h"
#include "game/app/ProjectSettings.h"
#include "game/app/levels/LevelManager.h"
#include "game/app/loading/LoadingManager.h"
#include "game/app/startup/LicenseService.h"
#include "game/foundation/signals/LevelCleared.h"
#include "game/foundation/signals/LevelFinished.h"
#include "game/foundation/signals/LevelStarted.h"
#include "game/foundation/signals/PlayerDied.h"
#include "game/interface/popups/PopupService.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/events/LevelEndedEvent.h"
#include "game/services/analytics/events/LevelStartedEvent.h"
#include "game/services/analytics/events/TimeInGameEvent.h"
#include "game/services/analytics/providers/IAnalyticsProvider.h"
#include "game/services/currencies/CurrencyManager.h"
#include "game/services/resources/AssetSystemResourceProvider.h"
#include "game/services/saving/FileSaveService.h"
#include "game/services/saving/SaveRecordLimits.h"
#include "game/services/saving/SaveSettings.h"
#include "tests/support/GameHarness.h"

namespace {

namespace Core = Kelvadon::Core;
namespace Analytics = Kelvadon::Analytics;

// The assets that content/resources/ProjectContext.asset.json installs after the project installer.
constexpr const char* kProjectSettings = "f7a5ebd4-9b6c-4eaf-bfc3-4a5b6c7d8e05";
constexpr const char* kSaveSettings = "45b8800e-7972-41a7-bbd6-c51fda96aba3";
// The settings the Game scene installs, with the robot tiers.
constexpr const char* kGameSettings = "e6f4dac3-8a5b-4d9c-aeb2-3f4a5b6c7d04";

// Implementation comes first so that a call reads as "this class behind that contract". The cast
// works on a pointer, so a binding to another class gives null and a plain false, where a cast to
// a reference would throw. Contract must have a virtual function for the cast to compile.
template <class Implementation, class Contract>
bool BoundTo(Engine::DiContainer& container) {
    return dynamic_cast<Implementation*>(&container.Resolve<Contract>()) != nullptr;
}

// Declaration order matters here: members are initialised from top to bottom, and both references
// are taken from the runtime that the harness owns. Moving `game` below them would read a harness
// that is not built yet.
class ProjectCompositionTest : public ::testing::Test {
protected:
    TestSupport::GameHarness game;
    Engine::DiContainer& project = Engine::ProjectContext::Find(game.Runtime())->Container();
    Engine::AssetDatabase& assets = Engine::AssetDatabase::Of(game.Runtime());
};

// Addresses are compared, not contents, so a copy with equal values still fails. That relies on
// the asset database giving the test the same object that the installers bound; a database that
// read the asset anew on each load would break every line here.
TEST_F(ProjectCompositionTest, TheSettingsRecordsAreTheAssetsOwn) {
    auto& settings = assets.LoadAsset<Core::ProjectSettings>(kProjectSettings);
    EXPECT_EQ(&project.Resolve<Core::App::AppSetup::Settings>(), &settings.AppSettings);
    EXPECT_EQ(&project.Resolve<Core::LoadingService::LoadingManager::Settings>(), &settings.LoadingSettings);
    EXPECT_EQ(&project.Resolve<Core::Popups::PopupService::Settings>(), &settings.PopupSettings);
    EXPECT_EQ(&project.Resolve<Core::CurrencySystem::CurrenciesSettings>(), &settings.CurrenciesSettings);
    EXPECT_EQ(&project.Resolve<Kelvadon::Game::Physic::PhysicsSettings>(), &settings.Physics);
    // No address is taken on the right because this member already is a pointer to a separate
    // asset, while the other records are members held inside the project settings.
    EXPECT_EQ(&project.Resolve<Core::LevelSystem::LevelsConfig>(), settings.LevelsConfig);
    EXPECT_EQ(&project.Resolve<Analytics::FTUE::FTUETimeInGame::Settings>(), &settings.Analytic.TimeInGame);
    // TryResolve is used since a null answer is the expected result: only the TimeInGame member
    // checked above is bound, and the record around it has no binding of its own.
    EXPECT_EQ(project.TryResolve<Analytics::AnalyticSettings>(), nullptr) << "its member is bound, not it";

    auto& save = assets.LoadAsset<Core::SavingService::SaveSettings>(kSaveSettings);
    EXPECT_EQ(&project.Resolve<Core::SavingService::SaveSettings>(), &save);
    // The profile is a member inside the save settings asset, so whoever changes PlayerData
    // through the container changes the very record that is saved. A separate copy would let
    // progress in play and progress on disk drift apart.
    EXPECT_EQ(&project.Resolve<Kelvadon::Game::Player::PlayerData>(), &save.SaveData.Player)
        << "the profile that the save service reads into and writes";
}

TEST_F(ProjectCompositionTest, EachServiceIsTheImplementationItsInstallerNames) {
    // The second pair of parentheses is needed: without it the preprocessor would split the
    // template arguments at their comma and give the macro two arguments.
    EXPECT_TRUE((BoundTo<Core::SavingService::FileSaveService, Core::SavingService::ISaveService>(project)));
    EXPECT_TRUE(
        (BoundTo<Core::LoadingService::LoadingManager, Core::LoadingService::ILoadingService>(project)));
    EXPECT_TRUE((BoundTo<Core::Popups::PopupService, Core::Popups::IPopupService>(project)));
    EXPECT_TRUE((BoundTo<Kelvadon::Game::ResourceProviders::AssetSystemResourceProvider,
                         Kelvadon::Game::ResourceProviders::IResourceProvider>(project)));
    EXPECT_TRUE((BoundTo<Core::LevelSystem::LevelManager, Core::LevelSystem::ILevelManager>(project)));
    // The two pointers have different types; comparing them converts the manager's to its
    // interface, so the check holds for one object even if the interface part sits at another
    // address within it. Two bindings that each made their own manager would keep two separate
    // balances.
    EXPECT_EQ(&project.Resolve<Core::CurrencySystem::CurrencyManager>(),
              &project.Resolve<Core::CurrencySystem::ICurrencyManager>())
        << "one manager behind its interface and itself";
    EXPECT_NE(project.TryResolve<Core::App::LicenseService>(), nullptr);

    const auto& providers = project.Resolve<Analytics::AnalyticsManager>().AnalyticsProviders();
    // An assertion that ends the test, because the next line reads element 0 and an empty list
    // would make that undefined.
    ASSERT_EQ(providers.size(), 1u);
    EXPECT_EQ(providers[0]->Name(), "Ombrelin");
}

TEST_F(ProjectCompositionTest, TheProjectBusDeclaresTheSignalsOfTheLevelFlowAndOfTheAnalytics) {
    // The level flow's signals and the analytics events are asked of the same bus, the one the
    // project container resolves, so a signal declared only on some other container's bus would
    // fail here.
    const Engine::SignalBus& bus = project.Resolve<Engine::SignalBus>();
    EXPECT_TRUE(bus.IsDeclared<Core::LevelCleared>());
    EXPECT_TRUE(bus.IsDeclared<Core::LevelFinished>());
    EXPECT_TRUE(bus.IsDeclared<Core::PlayerDied>());
    EXPECT_TRUE(bus.IsDeclared<Core::LevelStarted>());
    EXPECT_TRUE(bus.IsDeclared<Analytics::Events::LevelStartedEvent>());
    EXPECT_TRUE(bus.IsDeclared<Analytics::Events::LevelEndedEvent>());
    EXPECT_TRUE(bus.IsDeclared<Analytics::Events::TimeInGameEvent>());
}

// The save is read as the project starts, before the Game scene installs its tiers; the project still
// knows how many the game has, so a saved selection outside the tier list is refused in one line and the
// backup plays and is kept, while the last tier stays a record the game reads.
TEST(ProjectSaveLimitsTest, ASavedTierOutsideTheTierListIsRefusedAndTheBackupPlays) {
    // One row per saved index: `selected` goes into the main save file, and `refused` says whether
    // the load must fall back to the backup.
    struct Case {
        int selected;
        bool refused;
    };
    // The two files differ in CompletedLevels, 1 in the backup and 2 in the main file, so the
    // count found after loading tells which one was read. The backup selects tier 0, which is
    // valid for a list with at least one tier.
    const std::string backup =
        R"({"Player":{"CompletedLevels":1,"LicenseAccept":true,"_collectedUnits":0,"_selectedRobotIndex":0}})";
    // With four tiers the valid indices are 0 to 3. So 99 is far outside, 4 is the first index
    // past the end, where a check written with "<=" would slip, and 3 is the last one that must
    // still load.
    for (const Case& c : {Case{99, true}, Case{4, true}, Case{3, false}}) {
        SCOPED_TRACE("tier " + std::to_string(c.selected));
        TestSupport::GameHarnessOptions options;
        const std::string main =
            R"({"Player":{"CompletedLevels":2,"LicenseAccept":true,"_collectedUnits":0,"_selectedRobotIndex":)" +
            std::to_string(c.selected) + "}}";
        // The callback has to be set before the harness is built, as the save is read while the
        // project starts. Each stream is a temporary that closes at the end of its statement, so
        // both files are complete when the callback returns.
        options.PrepareDataDir = [&](const std::filesystem::path& dir) {
            std::ofstream(dir / "save.kd", std::ios::binary) << main;
            std::ofstream(dir / "save.kd.bak", std::ios::binary) << backup;
        };
        TestSupport::GameHarness game(options);
        Engine::DiContainer& project = Engine::ProjectContext::Find(game.Runtime())->Container();
        auto& assets = Engine::AssetDatabase::Of(game.Runtime());
        const std::size_t tiers = assets.LoadAsset<Core::GameSettings>(kGameSettings).Tiers().Tiers.size();
        // Guards the case table: with five tiers, index 4 would be valid and the expectations
        // below would be wrong. The assertion leaves the whole test, not just this round of the
        // loop.
        ASSERT_EQ(tiers, 4u) << "the cases are written for the shipped four tiers";
        EXPECT_EQ(project.Resolve<Core::SavingService::SaveRecordLimits>().TierCount, 4);

        // A cast to a reference throws std::bad_cast if another implementation is bound, which
        // fails the test before LoadedFrom is asked.
        const auto& service = dynamic_cast<Core::SavingService::FileSaveService&>(
            project.Resolve<Core::SavingService::ISaveService>());
        const auto& player = project.Resolve<Kelvadon::Game::Player::PlayerData>();
        std::vector<std::string> errors;
        // Every error line is gathered, not just the one looked for, so the comparisons below also
        // fail on an extra error: a refusal logs exactly one and a good load logs none.
        for (const Engine::LogLine& line : game.LogLines()) {
            if (line.Level == Engine::LogLevel::Error) {
                errors.push_back(line.Text);
            }
        }
        const std::string save = (game.DataDir() / "save.kd").string();
        if (c.refused) {
            EXPECT_EQ(service.LoadedFrom(), Core::SavingService::FileSaveService::LoadSource::BackupFile);
            EXPECT_EQ(player.CompletedLevels, 1);
            // The upper bound in the text is the tier count less one: 4 tiers give "0 to 3". The
            // path is expected twice, once for the refused file and once in front of the field's
            // problem.
            EXPECT_EQ(errors, std::vector<std::string>{"Refused the save file " + save +
                                                       ", it is not a valid save record: " + save +
                                                       ": $.Player._selectedRobotIndex: expected a tier "
                                                       "index of 0 to 3, found " +
                                                       std::to_string(c.selected)});
        } else {
            EXPECT_EQ(service.LoadedFrom(), Core::SavingService::FileSaveService::LoadSource::SaveFile);
            EXPECT_EQ(player.CompletedLevels, 2);
            EXPECT_EQ(player.SelectedRobotIndex(), c.selected);
            EXPECT_EQ(errors, std::vector<std::string>{});
        }
        // Quit comes before the backup is read, since the backup may change only when a save is
        // written; the log line confirms that one was. Read earlier, the file could still be as
        // the setup left it.
        game.Quit();
        EXPECT_TRUE(game.Logged("Save successful save.kd", Engine::LogLevel::Info));
        std::ifstream kept(game.DataDir() / "save.kd.bak", std::ios::binary);
        const std::string keptText{std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()};
        // A refused file never becomes the backup; a good one does at the first save.
        EXPECT_EQ(keptText, c.refused ? backup : main);
    }
}

}  // namespace
