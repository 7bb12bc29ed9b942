/*
 * Runs the game through its harness until the Game scene is up, then checks the scene's own
 * container rather than one put together by hand. The pool sizes are read from the children of the
 * group objects, and bullets and popups are then asked for through the factory and service that
 * the scene container resolves. The harness starts from a prepared save, and the frames it runs
 * drive both the wait for the scene and the bullets' flight. The error log is compared last, so it
 * covers the whole run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/di/SceneContext.h"
#include "engine/ui/Text.h"
#include "game/combat/damage/DamagePopup.h"
#include "game/combat/damage/IDamagePopupService.h"
#include "game/combat/damage/Team.h"
#include "game/combat/shooting/BulletFacade.h"
#include "tests/support/GameHarness.h"

// The shipped Game scene gives fights their pools: both bullet pools and the damage popup pool, with the
// shipped templates and settings.
namespace {

using Kelvadon::Game::DamageSystem::DamagePopup;
using Kelvadon::Game::DamageSystem::IDamagePopupService;
using Kelvadon::Game::DamageSystem::Team;
using Kelvadon::Game::Shooting::BulletFacade;
using Kelvadon::Game::Shooting::BulletInfo;
using TestSupport::GameHarness;

constexpr const char* kHostiles = "4f3602f0-2b08-4d6d-b993-d7a54efa76ea";
constexpr const char* kPlayer = "2ef858f1-7718-4725-8a27-5fa972d30c7c";

// The returned options carry a callback that writes the save into the data directory it is handed.
// The save has the licence accepted and no level completed.
TestSupport::GameHarnessOptions AcceptedEarlier() {
    TestSupport::GameHarnessOptions options;
    options.PrepareDataDir = [](const std::filesystem::path& dir) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the callback returns.
        std::ofstream(dir / "save.kd", std::ios::binary)
            << R"({"Player":{"CompletedLevels":0,"LicenseAccept":true,"TimeInGame":{"TimeInGame":0.0,)"
            << R"("TargetTime":10.0},"Currencies":[],"_collectedUnits":0,"_selectedRobotIndex":0}})";
    };
    return options;
}

// A group that is not found gives an empty list, so a caller's size check fails instead of a null
// holder being read.
std::vector<Engine::SceneObject*> Members(GameHarness& game, const char* group) {
    Engine::SceneObject* holder = game.Require(std::string("Game/") + group);
    return holder != nullptr ? holder->Children() : std::vector<Engine::SceneObject*>{};
}

TEST(GameScenePoolsTest, TheGameSceneHoldsTheBulletAndPopupPoolsOfTheShippedTemplates) {
    GameHarness game(AcceptedEarlier());
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("Game/Pool_PlayerBullets") != nullptr; }, 600,
                              "the Game scene's pools"));
    game.Frames(2);
    const std::vector<Engine::SceneObject*> player = Members(game, "Pool_PlayerBullets");
    const std::vector<Engine::SceneObject*> enemy = Members(game, "Pool_EnemyBullets");
    const std::vector<Engine::SceneObject*> popups = Members(game, "Pool_DamagePopup");
    // These are ASSERTs because the first members are read right below; an empty list must end the
    // test here.
    ASSERT_EQ(player.size(), 10u);
    ASSERT_EQ(enemy.size(), 20u);
    ASSERT_EQ(popups.size(), 15u);
    EXPECT_NE(player[0]->GetComponent<BulletFacade>(), nullptr);
    EXPECT_EQ(player[0]->Layer(), 10);
    EXPECT_EQ(enemy[0]->Layer(), 11);

    Engine::DiContainer& container =
        game.RequireComponent<Engine::SceneContext>("Game/GameContext")->Container();
    auto& database = Engine::AssetDatabase::Of(game.Runtime());

    // A shot of two bullets from one point: both fly (bullets never meet bullets) until their lifetime ends.
    BulletInfo info;
    info.Spawn = {0, 40, 0};
    info.Direction = {1, 0, 0};
    info.Team = &database.LoadAsset<Team>(kPlayer);
    info.Damage = 1;
    info.Speed = 5.0f;
    auto& factory = container.Resolve<BulletFacade::Factory>("PlayerBullet");
    BulletFacade* first = factory.Create(info);
    BulletFacade* second = factory.Create(info);
    // At speed 5 the bound of x > 4 needs more than 0.8 s of flight within these 60 frames.
    // Together with the 150 below, 210 frames have to outlast the lifetime.
    game.Frames(60);
    EXPECT_TRUE(first->IsSpawned());
    EXPECT_TRUE(second->IsSpawned());
    EXPECT_GT(first->GetTransform().Position().x, 4.0f);
    game.Frames(150);  // the shipped lifetime is 3 s
    EXPECT_FALSE(first->IsSpawned());
    EXPECT_FALSE(second->IsSpawned());

    // Damage to the hostiles shows a scaled popup near the point; the player's side shows none.
    auto& service = container.Resolve<IDamagePopupService>();
    service.ShowDamage(-7, {0, 2, 0}, &database.LoadAsset<Team>(kPlayer));
    service.ShowDamage(-7, {0, 2, 0}, &database.LoadAsset<Team>(kHostiles));
    int shown = 0;
    for (Engine::SceneObject* member : Members(game, "Pool_DamagePopup")) {
        if (!member->ActiveSelf()) {
            continue;
        }
        // The count is checked after the loop because the checks inside it would pass unnoticed if
        // no popup were active.
        ++shown;
        EXPECT_EQ(member->GetComponentInChildren<Engine::Text>()->GetText(), "-7");
        const glm::vec3 at = member->GetTransform().Position();
        EXPECT_LE(std::abs(at.x), 0.4f);
        // The point is {0, 2, 0}, so y may lie between 1.7 and 2.3.
        EXPECT_LE(std::abs(at.y - 2.0f), 0.3f);
        const float scale = member->GetTransform().LocalScale().x;
        EXPECT_GE(scale, 0.8f);
        EXPECT_LE(scale, 1.2f);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(game.LogText(Engine::LogLevel::Error), "");
}

}  // namespace
