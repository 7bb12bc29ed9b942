// Robot tiers on the composed robot: unlocking by collected units, the selected tier applied to model,
// weapon, attack radius, detector and range ring, and the selection kept in the profile.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/player/states/PlayerStatesMachine.h"
#include "game/combat/robot/RobotView.h"
#include "tests/game/combat/player/PlayerArena.h"

namespace PlayerTest {
namespace {

using Player::Tiers::TierConfig;

class PlayerTiersTest : public ArenaFixture {
protected:
    PlayerTiersTest() {
        profile.SelectedRobotIndexChanged.SubscribeForever([this] { ++selections; });
        profile.CollectedUnitCountChanged.SubscribeForever([this] { ++counts; });
    }

    std::string ModelName() const { return Facade().CurrentRobotView()->GetSceneObject().Name(); }

    // Everything a tier decides, as the robot has it now.
    void ExpectApplied(const char* tierId, const char* modelName) {
        SCOPED_TRACE(tierId);
        TierConfig& tier = Tier(tierId);
        EXPECT_EQ(ModelName(), modelName);
        EXPECT_EQ(Facade().ShootSettings(), &tier.ShootSettings);
        EXPECT_EQ(Facade().AttackRadius(), tier.AttackRadius);
        EXPECT_EQ(Robot().GetComponentInChildren<Kelvadon::Game::EnemyDetector>()->Radius(),
                  tier.AttackRadius);
        EXPECT_EQ(Robot().Find("Range")->GetTransform().LocalScale(), glm::vec3(tier.AttackRadius));
    }

    void Collect(int units) {
        for (int i = 0; i < units; ++i) {
            Facade().CollectUnit(nullptr);
        }
    }

    int selections = 0;
    int counts = 0;
};

TEST_F(PlayerTiersTest, UnitsCrossingEachThresholdUnlockAndSelectTheTierAtOnce) {
    Start();
    EXPECT_EQ(Facade().IndexOfLastUnlockedRobot(), 0);
    ExpectApplied("tier-basic", "BasicModel(Clone)");
    EXPECT_EQ(Robot().Find("RobotModel"), nullptr) << "the model placed in the scene was replaced";
    selections = 0;

    // Below the next threshold: nothing changes, the model stays the same instance.
    auto* model = Facade().CurrentRobotView();
    Collect(2);
    EXPECT_EQ(profile.CollectedUnits(), 2);
    EXPECT_EQ(counts, 2);
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(Facade().CurrentRobotView(), model);

    // The third unit unlocks the heavy tier and selects it in the same call.
    Collect(1);
    EXPECT_EQ(Facade().IndexOfLastUnlockedRobot(), 1);
    EXPECT_EQ(profile.SelectedRobotIndex(), 1);
    EXPECT_GE(selections, 1);
    ExpectApplied("tier-heavy", "HeavyModel(Clone)");
    Frames(1);
    EXPECT_EQ(Robot().Find("BasicModel(Clone)"), nullptr) << "the old model is gone";

    // The robot buttons: back to an unlocked tier, nothing for a locked one.
    Facade().ChangeRobotView(0);
    ExpectApplied("tier-basic", "BasicModel(Clone)");
    selections = 0;
    Facade().ChangeRobotView(2);
    Facade().ChangeRobotView(-1);
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(profile.SelectedRobotIndex(), 0);
    ExpectApplied("tier-basic", "BasicModel(Clone)");

    // Reaching the last threshold selects it although the player had chosen the first tier.
    Collect(2);
    EXPECT_EQ(Facade().IndexOfLastUnlockedRobot(), 2);
    EXPECT_EQ(profile.SelectedRobotIndex(), 2);
    ExpectApplied("tier-scout", "ScoutModel(Clone)");
}

TEST_F(PlayerTiersTest, SelectingTheCurrentTierAgainMakesAFreshModelBoundToTheRobot) {
    Start();
    auto* before = Facade().CurrentRobotView();
    Facade().ChangeRobotView(0);
    auto* after = Facade().CurrentRobotView();
    ASSERT_NE(after, before);
    EXPECT_EQ(ModelName(), "BasicModel(Clone)");
    // The new model's health bar shows the robot's health; its animation event fires the robot's shots.
    Facade().DamageHandler().DealDamage(25);
    EXPECT_EQ(after->HealthBar->GetSceneObject().Find("Fill")->GetTransform().LocalScale().x, 0.75f);
}

TEST_F(PlayerTiersTest, TheSavedSelectionAndCountDecideTheRobotAtStart) {
    profile.SetCollectedUnits(4);
    profile.SetSelectedRobotIndex(1);
    Start();
    EXPECT_EQ(Facade().IndexOfLastUnlockedRobot(), 1);
    ExpectApplied("tier-heavy", "HeavyModel(Clone)");
    Collect(1);
    ExpectApplied("tier-scout", "ScoutModel(Clone)");
}

TEST_F(PlayerTiersTest, ASavedSelectionAboveTheUnlockedTiersIsIgnoredAndTheRobotNeverAttacks) {
    profile.SetSelectedRobotIndex(2);  // the designers raised a threshold after this profile was saved
    Start();
    EXPECT_EQ(Facade().IndexOfLastUnlockedRobot(), 0);
    EXPECT_EQ(ModelName(), "RobotModel") << "the model placed in the scene stays";
    EXPECT_EQ(Facade().ShootSettings(), nullptr);
    EXPECT_EQ(Facade().AttackRadius(), 0.0f);
    SpawnHostile({0.0f, 0.0f, 0.5f});
    Frames(60);
    EXPECT_EQ(Resolve<Player::States::PlayerStatesMachine>().CurrentState(),
              Player::States::PlayerState::Idle);

    // Choosing an unlocked tier on the robot buttons arms it.
    Facade().ChangeRobotView(0);
    ExpectApplied("tier-basic", "BasicModel(Clone)");
}

TEST_F(PlayerTiersTest, WithThresholdsOutOfOrderTheHighestReachedIndexUnlocksEveryLowerOne) {
    tiers.Tiers = {&Tier("tier-basic"), &Tier("tier-scout"), &Tier("tier-heavy")};  // 0, 5, 3 units
    profile.SetCollectedUnits(3);
    profile.SetSelectedRobotIndex(1);
    Start();
    EXPECT_EQ(Facade().IndexOfLastUnlockedRobot(), 2);
    ExpectApplied("tier-scout", "ScoutModel(Clone)");  // index 1 counts as unlocked below index 2
}

}  // namespace
}  // namespace PlayerTest
