// The project container of the shipped game as its installers and assets compose it: the records bound are
// the assets' own (each asset's records, not copies), each service is bound to the implementation the
// installer names, and the project's bus declares every signal of the level flow and of the analytics.

#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SignalBus.h"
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
#include "game/services/saving/SaveSettings.h"
#include "tests/support/GameHarness.h"

namespace {

namespace Core = Kelvadon::Core;
namespace Analytics = Kelvadon::Analytics;

// The assets that content/resources/ProjectContext.asset.json installs after the project installer.
constexpr const char* kProjectSettings = "f7a5ebd4-9b6c-4eaf-bfc3-4a5b6c7d8e05";
constexpr const char* kSaveSettings = "45b8800e-7972-41a7-bbd6-c51fda96aba3";

template <class Implementation, class Contract>
bool BoundTo(Engine::DiContainer& container) {
    return dynamic_cast<Implementation*>(&container.Resolve<Contract>()) != nullptr;
}

class ProjectCompositionTest : public ::testing::Test {
protected:
    TestSupport::GameHarness game;
    Engine::DiContainer& project = Engine::ProjectContext::Find(game.Runtime())->Container();
    Engine::AssetDatabase& assets = Engine::AssetDatabase::Of(game.Runtime());
};

TEST_F(ProjectCompositionTest, TheSettingsRecordsAreTheAssetsOwn) {
    auto& settings = assets.LoadAsset<Core::ProjectSettings>(kProjectSettings);
    EXPECT_EQ(&project.Resolve<Core::App::AppSetup::Settings>(), &settings.AppSettings);
    EXPECT_EQ(&project.Resolve<Core::LoadingService::LoadingManager::Settings>(), &settings.LoadingSettings);
    EXPECT_EQ(&project.Resolve<Core::Popups::PopupService::Settings>(), &settings.PopupSettings);
    EXPECT_EQ(&project.Resolve<Core::CurrencySystem::CurrenciesSettings>(), &settings.CurrenciesSettings);
    EXPECT_EQ(&project.Resolve<Kelvadon::Game::Physic::PhysicsSettings>(), &settings.Physics);
    EXPECT_EQ(&project.Resolve<Core::LevelSystem::LevelsConfig>(), settings.LevelsConfig);
    EXPECT_EQ(&project.Resolve<Analytics::FTUE::FTUETimeInGame::Settings>(), &settings.Analytic.TimeInGame);
    EXPECT_EQ(project.TryResolve<Analytics::AnalyticSettings>(), nullptr) << "its member is bound, not it";

    auto& save = assets.LoadAsset<Core::SavingService::SaveSettings>(kSaveSettings);
    EXPECT_EQ(&project.Resolve<Core::SavingService::SaveSettings>(), &save);
    EXPECT_EQ(&project.Resolve<Kelvadon::Game::Player::PlayerData>(), &save.SaveData.Player)
        << "the profile that the save service reads into and writes";
}

TEST_F(ProjectCompositionTest, EachServiceIsTheImplementationItsInstallerNames) {
    EXPECT_TRUE((BoundTo<Core::SavingService::FileSaveService, Core::SavingService::ISaveService>(project)));
    EXPECT_TRUE(
        (BoundTo<Core::LoadingService::LoadingManager, Core::LoadingService::ILoadingService>(project)));
    EXPECT_TRUE((BoundTo<Core::Popups::PopupService, Core::Popups::IPopupService>(project)));
    EXPECT_TRUE((BoundTo<Kelvadon::Game::ResourceProviders::AssetSystemResourceProvider,
                         Kelvadon::Game::ResourceProviders::IResourceProvider>(project)));
    EXPECT_TRUE((BoundTo<Core::LevelSystem::LevelManager, Core::LevelSystem::ILevelManager>(project)));
    EXPECT_EQ(&project.Resolve<Core::CurrencySystem::CurrencyManager>(),
              &project.Resolve<Core::CurrencySystem::ICurrencyManager>())
        << "one manager behind its interface and itself";
    EXPECT_NE(project.TryResolve<Core::App::LicenseService>(), nullptr);

    const auto& providers = project.Resolve<Analytics::AnalyticsManager>().AnalyticsProviders();
    ASSERT_EQ(providers.size(), 1u);
    EXPECT_EQ(providers[0]->Name(), "Ombrelin");
}

TEST_F(ProjectCompositionTest, TheProjectBusDeclaresTheSignalsOfTheLevelFlowAndOfTheAnalytics) {
    const Engine::SignalBus& bus = project.Resolve<Engine::SignalBus>();
    EXPECT_TRUE(bus.IsDeclared<Core::LevelCleared>());
    EXPECT_TRUE(bus.IsDeclared<Core::LevelFinished>());
    EXPECT_TRUE(bus.IsDeclared<Core::PlayerDied>());
    EXPECT_TRUE(bus.IsDeclared<Core::LevelStarted>());
    EXPECT_TRUE(bus.IsDeclared<Analytics::Events::LevelStartedEvent>());
    EXPECT_TRUE(bus.IsDeclared<Analytics::Events::LevelEndedEvent>());
    EXPECT_TRUE(bus.IsDeclared<Analytics::Events::TimeInGameEvent>());
}

}  // namespace
