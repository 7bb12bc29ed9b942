// The robot's tier selection and unit count go into the player profile and come back with the save file
// at the next start of the game.

#include <gtest/gtest.h>

#include <optional>

#include "game/combat/robot/RobotView.h"
#include "game/services/currencies/CurrenciesSettings.h"
#include "game/services/resources/AssetSystemResourceProvider.h"
#include "game/services/saving/FileSaveService.h"
#include "game/services/saving/SaveSettings.h"
#include "tests/game/combat/player/PlayerArena.h"

namespace PlayerTest {
namespace {

using Kelvadon::Core::CurrencySystem::CurrenciesSettings;
using Kelvadon::Core::SavingService::FileSaveService;
using Kelvadon::Core::SavingService::SaveSettings;
using Kelvadon::Game::ResourceProviders::AssetSystemResourceProvider;

// The arena with the profile of the save settings, read and written by the save service.
class PlayerProfileTest : public ArenaFixture {
protected:
    void StartWithSaveService() {
        SaveSettings& settings = Database().LoadAsset<SaveSettings>("save-settings");
        profileInUse = &settings.SaveData.Player;
        service.emplace(settings, currencies, provider);
        Start();
    }

    void TearDown() override {
        service.reset();
        ArenaFixture::TearDown();
    }

    std::string ModelName() const { return Facade().CurrentRobotView()->GetSceneObject().Name(); }

    CurrenciesSettings currencies;
    AssetSystemResourceProvider provider;
    std::optional<FileSaveService> service;
};

TEST_F(PlayerProfileTest, TheSelectedTierAndTheUnitCountSurviveASaveAndANewStart) {
    StartWithSaveService();
    for (int i = 0; i < 4; ++i) {
        Facade().CollectUnit(nullptr);
    }
    ASSERT_EQ(Facade().IndexOfLastUnlockedRobot(), 1);
    Facade().ChangeRobotView(0);  // the player goes back to the first robot
    service->SaveAll();

    service.reset();
    NewRuntime();
    StartWithSaveService();
    EXPECT_EQ(Profile().CollectedUnits(), 4);
    EXPECT_EQ(Profile().SelectedRobotIndex(), 0);
    EXPECT_EQ(Facade().IndexOfLastUnlockedRobot(), 1) << "recomputed from the saved count";
    EXPECT_EQ(ModelName(), "BasicModel(Clone)") << "the saved choice, not the highest tier";
    Facade().ChangeRobotView(1);
    EXPECT_EQ(ModelName(), "HeavyModel(Clone)");
}

}  // namespace
}  // namespace PlayerTest
