// The heads-up display of the shipped Game scene, driven through the game harness: hidden until the start
// popup closes, the counters of units and hostiles, the robot buttons and the damage indicator.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/data/AssetDatabase.h"
#include "engine/di/HierarchyInjector.h"
#include "engine/di/SceneContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenTrace.h"
#include "engine/ui/Text.h"
#include "game/app/startup/GameTestActions.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/damage/Team.h"
#include "game/combat/enemy/EnemyRegistry.h"
#include "game/combat/player/PlayerFacade.h"
#include "game/combat/robot/RobotView.h"
#include "game/foundation/registries/UnitRegistry.h"
#include "game/interface/hud/HeroButton.h"
#include "game/play/units/UnitFacade.h"
#include "game/services/currencies/Currency.h"
#include "game/services/saving/PlayerData.h"
#include "tests/support/GameHarness.h"

namespace {

using TestSupport::GameHarness;
using namespace Kelvadon::Game;

constexpr const char* kStart = "Popups/Canvas/StartGamePopup(Clone)";
constexpr const char* kPanel = "Game/Hud/Panel";
constexpr const char* kWin = "Popups/Canvas/WinPopup(Clone)";
constexpr const char* kCoins = "7ec36aa0-67c8-46cc-9994-2ede5feb39a5";
constexpr const char* kHostiles = "4f3602f0-2b08-4d6d-b993-d7a54efa76ea";

// A save of an earlier run that accepted the agreement, completed `levels` levels, collected `units` units
// and chose the robot `selected`.
TestSupport::GameHarnessOptions Saved(int levels, int units, int selected) {
    TestSupport::GameHarnessOptions options;
    options.PrepareDataDir = [=](const std::filesystem::path& dir) {
        std::ofstream(dir / "save.kd", std::ios::binary)
            << R"({"Player":{"CompletedLevels":)" << levels << R"(,"LicenseAccept":true,)"
            << R"("TimeInGame":{"TimeInGame":0.0,"TargetTime":10.0},"Currencies":[],)"
            << R"("_collectedUnits":)" << units << R"(,"_selectedRobotIndex":)" << selected << "}}";
    };
    return options;
}

class HudTest : public ::testing::Test {
protected:
    bool Shown(GameHarness& game, const std::string& path) {
        Engine::SceneObject* object = game.Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }

    // Waits for the start popup, checks the panel is hidden meanwhile, and starts the level.
    void StartLevel(GameHarness& game) {
        ASSERT_TRUE(game.RunUntil([&] { return Shown(game, kStart); }, 600, "the start popup"));
        game.Frames(20);
        EXPECT_FALSE(Shown(game, kPanel)) << "the panel waits for the level's start";
        ASSERT_TRUE(game.Tap(std::string(kStart) + "/Panel/Start"));
        ASSERT_TRUE(game.RunUntil([&] { return Shown(game, kPanel); }, 60, "the HUD panel"));
        game.Frames(2);
    }

    std::string Text(GameHarness& game, const std::string& path) {
        auto* text = game.RequireComponent<Engine::Text>(path);
        return text != nullptr ? text->GetText() : "<none>";
    }

    Engine::DiContainer& Container(GameHarness& game) {
        return game.RequireComponent<Engine::SceneContext>("Game/GameContext")->Container();
    }

    // A button's state as "<marker> <progress text> <fill> <picked>", marker one of unlocked, next, locked.
    std::string Button(GameHarness& game, int tier) {
        const std::string path = std::string(kPanel) + "/Robots/Tier" + std::to_string(tier) + "/Button";
        const bool locked = Shown(game, path + "/Locked");
        const bool next = Shown(game, path + "/CanUnlock");
        auto* animator = game.RequireComponent<Engine::Animator>(path);
        auto* fill = game.RequireComponent<Engine::Image>(path + "/CanUnlock/Bar/Fill");
        char fillText[16];
        std::snprintf(fillText, sizeof fillText, "%.2f", static_cast<double>(fill->FillAmount()));
        return std::string(locked && next ? "both"
                           : locked       ? "locked"
                           : next         ? "next"
                                          : "unlocked") +
               " " + Text(game, path + "/CanUnlock/Progress") + " " + fillText + " " +
               (animator->GetBool(Engine::Animator::StringToHash("Pick_Trigger")).value_or(false) ? "picked"
                                                                                                  : "-");
    }

    // Puts the robot onto the first unit of the level and waits until it has been collected.
    bool CollectOneUnit(GameHarness& game) {
        auto& units = Container(game).Resolve<Units::UnitRegistry>();
        const int before = units.Count();
        if (before == 0) {
            ADD_FAILURE() << "no unit to collect";
            return false;
        }
        auto* player = game.RequireComponent<Player::PlayerFacade>("Game/Player");
        player->SetPosition((*units.Obj().begin())->Position());
        return game.RunUntil([&] { return units.Count() < before; }, 30, "a collected unit");
    }
};

TEST_F(HudTest, CountersFollowTheUnitsAndTheButtonsFollowTheUnlockProgress) {
    GameHarness game(Saved(0, 14, 0));
    StartLevel(game);
    EXPECT_EQ(Text(game, std::string(kPanel) + "/Units/Count"), "6");
    EXPECT_EQ(Text(game, std::string(kPanel) + "/Enemies/Count"), "0");
    // Tiers need 0, 15, 40 and 80 units.
    EXPECT_EQ(Button(game, 1), "next 14/15 0.93 -");
    EXPECT_EQ(Button(game, 2), "locked  0.00 -");
    EXPECT_EQ(Button(game, 3), "locked  0.00 -");

    // The 15th unit unlocks the second robot, which is selected at once.
    ASSERT_TRUE(CollectOneUnit(game));
    EXPECT_EQ(Text(game, std::string(kPanel) + "/Units/Count"), "5");
    // The count's event reaches the button while the tier is still the next one (15/15), the selection's
    // event after the unlock; the text and fill then keep what they showed.
    EXPECT_EQ(Button(game, 1), "unlocked 15/15 1.00 picked");
    EXPECT_EQ(Button(game, 2), "next 0/25 0.00 -");
    EXPECT_EQ(Button(game, 3), "locked  0.00 -");
    auto& data = Container(game).Resolve<Player::PlayerData>();
    EXPECT_EQ(data.SelectedRobotIndex(), 1);

    // The picked robot's button takes its disabled look through its disablers.
    game.Frames(3);
    const std::string tier1 = std::string(kPanel) + "/Robots/Tier1/Button";
    EXPECT_FALSE(game.RequireComponent<Engine::Button>(tier1)->Interactable());
    EXPECT_EQ(game.RequireComponent<Engine::Image>(tier1)->Color().ToHexRgb(), "3D7BD9");
    const std::string tier2 = std::string(kPanel) + "/Robots/Tier2/Button";
    EXPECT_TRUE(game.RequireComponent<Engine::Button>(tier2)->Interactable());
    EXPECT_EQ(game.RequireComponent<Engine::Image>(tier2)->Color().ToHexRgb(), "2B3550");

    // A tap on a tier that is not unlocked changes nothing.
    ASSERT_TRUE(game.Tap(tier2));
    game.Frames(2);
    EXPECT_EQ(data.SelectedRobotIndex(), 1);
    EXPECT_EQ(Button(game, 2), "next 0/25 0.00 -");

    ASSERT_TRUE(CollectOneUnit(game));
    EXPECT_EQ(Text(game, std::string(kPanel) + "/Units/Count"), "4");
    EXPECT_EQ(Button(game, 2), "next 1/25 0.04 -");
    EXPECT_EQ(game.LogText(Engine::LogLevel::Error), "");
}

TEST_F(HudTest, TappingAnUnlockedRobotSwitchesToIt) {
    GameHarness game(Saved(0, 20, 0));
    StartLevel(game);
    EXPECT_EQ(Button(game, 1), "unlocked  0.00 -");
    EXPECT_EQ(Button(game, 2), "next 5/25 0.20 -");
    ASSERT_TRUE(game.Tap(std::string(kPanel) + "/Robots/Tier1/Button"));
    game.Frames(2);
    EXPECT_EQ(Container(game).Resolve<Player::PlayerData>().SelectedRobotIndex(), 1);
    EXPECT_EQ(Button(game, 1), "unlocked  0.00 picked");
    EXPECT_EQ(game.RequireComponent<Player::PlayerFacade>("Game/Player")
                  ->CurrentRobotView()
                  ->GetSceneObject()
                  .Name(),
              "GunnerRobot(Clone)");
}

TEST_F(HudTest, TheDamageIndicatorPlaysOnEachLossOnly) {
    GameHarness game(Saved(0, 0, 0));
    StartLevel(game);
    const std::string indicator = "Game/Hud/DamageIndicator";
    auto* animation = game.RequireComponent<Engine::Animation>(indicator);
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(Shown(game, indicator));

    auto& health = game.RequireComponent<Player::PlayerFacade>("Game/Player")->DamageHandler();
    auto& hostiles = Engine::AssetDatabase::Of(game.Runtime()).LoadAsset<DamageSystem::Team>(kHostiles);
    ASSERT_TRUE(health.TryDealDamage(10, &hostiles));
    EXPECT_TRUE(Shown(game, indicator));
    EXPECT_TRUE(animation->IsPlaying());
    game.Frames(6);
    EXPECT_TRUE(Shown(game, indicator + "/Flash")) << "the clip shows the flash";
    game.Frames(30);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FALSE(Shown(game, indicator + "/Flash")) << "and hides it again";
    EXPECT_TRUE(Shown(game, indicator)) << "the indicator itself stays active";

    health.Heal(5);
    EXPECT_FALSE(animation->IsPlaying()) << "a heal shows nothing";
    health.SetHealth(health.Health());
    EXPECT_TRUE(animation->IsPlaying()) << "a change of 0 counts as a loss";
    game.Frames(3);
    ASSERT_TRUE(health.TryDealDamage(10, &hostiles));
    EXPECT_LT(animation->Time(), 1e-6) << "each loss plays the clip from its start";
}

TEST_F(HudTest, TheHostileCounterFollowsDeaths) {
    GameHarness game(Saved(1, 6, 0));
    StartLevel(game);
    auto& enemies = Container(game).Resolve<Enemy::EnemyRegistry>();
    ASSERT_GT(enemies.Count(), 0);
    const int before = enemies.Count();
    EXPECT_EQ(Text(game, std::string(kPanel) + "/Enemies/Count"), std::to_string(before));
    Enemy::IEnemy* first = *enemies.Obj().begin();
    auto* health = first->Collider()->GetSceneObject().GetComponentInParent<DamageSystem::DamageHandler>();
    ASSERT_NE(health, nullptr);
    health->ForceKill();
    ASSERT_TRUE(game.RunUntil([&] { return enemies.Count() < before; }, 120, "a dead hostile leaving"));
    EXPECT_EQ(Text(game, std::string(kPanel) + "/Enemies/Count"), std::to_string(enemies.Count()));
}

TEST_F(HudTest, TheUnitCounterFollowsSpawns) {
    // The second main level (after two tutorial levels and one main level) starts with 5 units and spawns
    // one every 2.5 s up to 10.
    GameHarness game(Saved(3, 30, 1));
    StartLevel(game);
    auto& units = Container(game).Resolve<Units::UnitRegistry>();
    const int before = units.Count();
    EXPECT_EQ(Text(game, std::string(kPanel) + "/Units/Count"), std::to_string(before));
    ASSERT_TRUE(game.RunUntil([&] { return units.Count() > before; }, 200, "a spawned unit"));
    EXPECT_EQ(Text(game, std::string(kPanel) + "/Units/Count"), std::to_string(units.Count()));
}

// The main road as the trace shows it: the counters' texts as they change, the win popup's coin reward
// counted down and credited, and the next level's HUD showing the coins.
TEST_F(HudTest, TheTraceShowsTheCountersAndTheWinPopupsRewardCreditsTheCoins) {
    GameHarness game(Saved(0, 0, 0));
    Engine::ScreenTrace::Enable(game.Runtime());
    StartLevel(game);
    ASSERT_TRUE(CollectOneUnit(game));
    game.Frames(2);
    auto& coins =
        Engine::AssetDatabase::Of(game.Runtime()).LoadAsset<Kelvadon::Core::CurrencySystem::Currency>(kCoins);
    EXPECT_EQ(coins.Amount(), 0);

    game.RequireComponent<Kelvadon::_Development::GameTestActions>("Game/GameTestActions")->LoadNextLevel();
    ASSERT_TRUE(game.RunUntil([&] { return Shown(game, kWin); }, 600, "the win popup"));
    game.Frames(20);
    ASSERT_TRUE(game.Tap(std::string(kWin) + "/Panel/Continue"));
    ASSERT_TRUE(game.RunUntil([&] { return coins.Amount() == 25; }, 120, "the reward credited"));
    EXPECT_EQ(Text(game, std::string(kPanel) + "/Coins/Amount"), "25") << "the HUD follows the coins";
    ASSERT_TRUE(game.RunUntil([&] { return Shown(game, kStart); }, 600, "the next level's start popup"));
    EXPECT_EQ(Text(game, std::string(kPanel) + "/Coins/Amount"), "25") << "the next level starts with them";

    std::vector<std::string> trace;
    for (const Engine::LogLine& line : game.LogLines()) {
        if (line.Text.rfind("trace: ", 0) == 0) {
            trace.push_back(line.Text.substr(line.Text.find(": ", 7) + 2));
        }
    }
    const auto traced = [&](const std::string& line) {
        return std::find(trace.begin(), trace.end(), line) != trace.end();
    };
    for (const char* line :
         {"text Game/Hud/Panel/Units/Count: \"6\"", "text Game/Hud/Panel/Units/Count: \"5\"",
          "text Game/Hud/Panel/Enemies/Count: \"0\"",
          "text Game/Hud/Panel/Robots/Tier1/Button/CanUnlock/Progress: \"1/15\"",
          "text Popups/Canvas/WinPopup(Clone)/Panel/Reward/Gain: \"+25\"",
          "text Popups/Canvas/WinPopup(Clone)/Panel/Reward/Gain: \"+0\"",
          "text Game/Hud/Panel/Coins/Amount: \"25\""}) {
        EXPECT_TRUE(traced(line)) << line;
    }
    EXPECT_EQ(game.LogText(Engine::LogLevel::Error), "");
}

TEST_F(HudTest, AnInactiveButtonTakesNoTierAndTheActiveOnesTakeThemInOrder) {
    GameHarness game(Saved(0, 20, 0));
    StartLevel(game);
    // A second robot panel made through the scene's container from the shipped one, its first button
    // switched off before the copy starts.
    Engine::SceneObject& shipped = *game.Require(std::string(kPanel) + "/Robots");
    Engine::SceneObject& firstShipped = *shipped.Find("Tier1/Button");
    firstShipped.SetActive(false);
    Engine::SceneObject& copy =
        Engine::HierarchyInjector::Instantiate(Container(game), shipped, game.Require(kPanel));
    firstShipped.SetActive(true);
    game.Frames(2);
    auto* first = copy.Find("Tier1/Button")->GetComponent<UI::HeroButton>();
    EXPECT_FALSE(first->IsInitialized()) << "inactive when the panel started: no tier";
    EXPECT_EQ(copy.Find("Tier2/Button")->GetComponent<UI::HeroButton>()->Index(), 1);
    EXPECT_EQ(copy.Find("Tier3/Button")->GetComponent<UI::HeroButton>()->Index(), 2);

    // Enabled later, the uninitialised button shows nothing new and fails nothing.
    copy.Find("Tier1/Button")->SetActive(true);
    game.Frames(2);
    EXPECT_FALSE(first->IsInitialized());
    EXPECT_EQ(game.LogText(Engine::LogLevel::Error), "");
}

}  // namespace
