// The end of a level in the shipped game: the win condition clears it once, the finish zone opens, takes the
// robot that walks in, leads it to the end point and parks it; the win popup follows and leads on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Ref.h"
#include "engine/di/ObjectContext.h"
#include "engine/di/SignalBus.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/enemy/EnemyRegistry.h"
#include "game/combat/player/CameraController.h"
#include "game/foundation/signals/LevelCleared.h"
#include "game/foundation/signals/LevelFinished.h"
#include "game/play/level/FinishFacade.h"
#include "game/play/units/UnitFacade.h"
#include "tests/game/play/PlayFixture.h"

namespace PlayTest {
namespace {

using Kelvadon::Game::Level::FinishFacade;
using Kelvadon::Game::Units::UnitFacade;

constexpr const char* kPlayerTeam = "2ef858f1-7718-4725-8a27-5fa972d30c7c";
constexpr const char* kSecondLevel = "25c86893-b88f-46c8-8544-ca6a5fb53069";

// A hostile that registers late and leaves again (a stand-in: the registry only holds it).
class LateHostile : public Kelvadon::Game::Enemy::IEnemy {
public:
    void AlertAboutEnemy() override {}
    Engine::Collider* Collider() const override { return nullptr; }
    Kelvadon::Game::UI::AttackSelector::SelectType SelectType() const override {
        return Kelvadon::Game::UI::AttackSelector::SelectType::None;
    }
    void SetSelectType(Kelvadon::Game::UI::AttackSelector::SelectType) override {}
    void StartAttack() override {}
};

class FinishZoneTest : public PlayFixture {
protected:
    // Counts the level-flow signals of the run.
    void Listen(GameHarness& game) {
        auto& bus = Project(game).Resolve<Engine::SignalBus>();
        _signals.push_back(bus.Subscribe<Kelvadon::Core::LevelCleared>([this] { ++cleared; }));
        _signals.push_back(bus.Subscribe<Kelvadon::Core::LevelFinished>([this] { ++finished; }));
    }

    static FinishFacade& Zone(GameHarness& game) {
        return *Level(game)->GetSceneObject().GetComponentsInChildren<FinishFacade>(true).front();
    }

    static glm::vec3 Ground(glm::vec3 p) { return {p.x, 0.0f, p.z}; }

    // Puts the robot on each live unit in turn until it has collected it.
    static void CollectEveryUnit(GameHarness& game) {
        std::vector<UnitFacade*> units;
        for (UnitFacade* unit : Units(game).Obj()) {
            units.push_back(unit);
        }
        for (UnitFacade* unit : units) {
            Robot(game).SetPosition(unit->Position());
            // A hand-placed unit is destroyed once collected.
            const Engine::Ref<UnitFacade> held(unit);
            ASSERT_TRUE(game.RunUntil([&] { return !held || !held->GetSceneObject().ActiveInHierarchy(); },
                                      10, "the robot collecting a unit"));
        }
    }

    int cleared = 0;
    int finished = 0;
    std::vector<Engine::Subscription> _signals;
};

TEST_F(FinishZoneTest, CollectingTheLastUnitClearsOnceAndTheOpenZoneLeadsTheRobotToItsEndAndTheWinPopup) {
    GameHarness game(AcceptedEarlier());
    Listen(game);
    StartPlay(game);
    FinishFacade& zone = Zone(game);
    Engine::SceneObject* gate = zone.GetSceneObject().Find("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(zone.IsOpen());
    EXPECT_FALSE(gate->ActiveSelf());

    CollectEveryUnit(game);
    EXPECT_EQ(Units(game).Count(), 0);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(Profile(game).CompletedLevels, 1) << "the clear counts the level";
    EXPECT_TRUE(game.Logged("LevelEndedEvent 1: Success"));
    EXPECT_TRUE(zone.IsOpen());
    EXPECT_TRUE(gate->ActiveSelf()) << "the zone's open event shows its gate";

    // A unit made after the clear, inside the open zone: it does not start the zone's sequence.
    auto& robot = Robot(game);  // once parked, it is no longer a root object of the Game scene
    const glm::vec3 end = zone.EndPoint()->Position();
    auto& level = Level(game)->GetSceneObject().GetComponent<Engine::ObjectContext>()->Container();
    UnitFacade* late = level.Resolve<UnitFacade::Factory>().Create(end + glm::vec3(1.2f, 0.0f, 0.0f));
    ASSERT_EQ(Units(game).Count(), 1);
    game.Frames(5);
    EXPECT_TRUE(zone.IsOpen()) << "only the player's robot starts it";
    EXPECT_FALSE(robot.BlockInput());

    // Into the zone onto that unit, beside the end point, pushing the stick away from it: the unit is
    // collected without a second clear, and the zone takes the robot.
    auto& camera = *game.RequireComponent<Kelvadon::Game::Player::CameraController>("Game/CameraController");
    ASSERT_NE(camera.VirtualCamera()->FollowTarget(), nullptr);
    game.SetJoystick({-1.0f, 0.0f});
    robot.SetPosition(late->Position());
    ASSERT_TRUE(game.RunUntil([&] { return Units(game).Count() == 0; }, 10, "the late unit collected"));
    EXPECT_EQ(cleared, 1) << "one clear per attempt";
    EXPECT_EQ(Profile(game).CompletedLevels, 1) << "no level skipped";
    ASSERT_TRUE(game.RunUntil([&] { return robot.BlockInput(); }, 10, "the zone taking the robot"));
    EXPECT_FALSE(zone.IsOpen()) << "the sequence starts once";
    EXPECT_EQ(camera.VirtualCamera()->FollowTarget(), nullptr) << "the camera stops following";
    EXPECT_EQ(finished, 0);
    const float before = glm::distance(Ground(robot.Position()), Ground(end));
    game.Frames(5);
    EXPECT_LT(glm::distance(Ground(robot.Position()), Ground(end)), before)
        << "led towards the end point, whatever the stick says";

    ASSERT_TRUE(game.RunUntil([&] { return finished > 0; }, 120, "the robot parked"));
    EXPECT_LE(glm::distance(Ground(robot.Position()), Ground(end)), zone.DistanceTolerance() + 1e-4f);
    EXPECT_EQ(robot.GetSceneObject().Parent(), &zone.EndPoint()->GetSceneObject()) << "parked on it";
    EXPECT_TRUE(robot.BlockMovement());
    const glm::vec3 parked = robot.Position();

    game.Frames(50);
    EXPECT_EQ(game.Find(kWin), nullptr) << "the win popup waits for its delay (1 s)";
    ASSERT_TRUE(RunUntilShown(game, kWin, 30));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(Profile(game).CompletedLevels, 1);
    EXPECT_LT(glm::distance(robot.Position(), parked), 1e-4f) << "it stays parked";

    game.Frames(20);
    ASSERT_TRUE(game.Tap(std::string(kWin) + "/Panel/Continue"));
    ASSERT_TRUE(RunUntilShown(game, kStart));
    ASSERT_NE(Level(game), nullptr);
    EXPECT_EQ(Level(game)->LevelData().Id(), kSecondLevel);
    EXPECT_FALSE(Robot(game).BlockInput()) << "the next attempt's robot takes the stick";
    EXPECT_EQ(game.LogText(Engine::LogLevel::Error), "");
}

TEST_F(FinishZoneTest, TheLastHostilesDeathClearsOnceALateHostileDoesNotAndARobotOnTheEndIsParkedAtOnce) {
    GameHarness game(AcceptedEarlier(1));  // the second tutorial level: two basic enemies
    Listen(game);
    StartPlay(game);
    auto& hostiles = GameContainer(game).Resolve<Kelvadon::Game::Enemy::EnemyRegistry>();
    ASSERT_EQ(hostiles.Count(), 2);
    auto& team =
        Engine::AssetDatabase::Of(game.Runtime()).LoadAsset<Kelvadon::Game::DamageSystem::Team>(kPlayerTeam);
    std::vector<Kelvadon::Game::DamageSystem::DamageHandler*> health;
    for (auto* hostile : hostiles.Obj()) {
        health.push_back(hostile->Collider()
                             ->GetSceneObject()
                             .GetComponent<Kelvadon::Game::DamageSystem::DamageHandler>());
    }
    ASSERT_TRUE(health[0]->TryDealDamage(1000, &team));
    EXPECT_EQ(hostiles.Count(), 1);
    EXPECT_EQ(cleared, 0);
    EXPECT_FALSE(Zone(game).IsOpen());
    ASSERT_TRUE(health[1]->TryDealDamage(1000, &team));
    EXPECT_EQ(hostiles.Count(), 0);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(Zone(game).IsOpen());
    EXPECT_EQ(Profile(game).CompletedLevels, 2);

    LateHostile late;
    hostiles.Add(&late);
    hostiles.Remove(&late);
    EXPECT_EQ(cleared, 1) << "one clear per attempt";
    EXPECT_EQ(Profile(game).CompletedLevels, 2);

    // Straight onto the end point: within the tolerance as it enters, so it is parked in that step.
    auto& robot = Robot(game);
    robot.SetPosition(Zone(game).EndPoint()->Position());
    game.Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(robot.BlockMovement());
    game.Frames(90);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(game.LogText(Engine::LogLevel::Error), "");
}

}  // namespace
}  // namespace PlayTest
