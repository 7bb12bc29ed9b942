// The player's robot composed in a scene by its installer and driven frame by frame: walking with the
// joystick, fighting a hostile stand-in, dying.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/CharacterController.h"
#include "game/combat/player/PlayerInputHandler.h"
#include "game/combat/player/PlayerReloadHandler.h"
#include "game/combat/player/PlayerTargetSelector.h"
#include "game/combat/player/PlayerView.h"
#include "game/combat/player/states/PlayerStatesMachine.h"
#include "tests/game/combat/player/PlayerArena.h"

namespace PlayerTest {
namespace {

using Player::States::PlayerState;
using Player::States::PlayerStatesMachine;
using ::testing::ElementsAre;

class PlayerRobotTest : public ArenaFixture {
protected:
    PlayerStatesMachine& Machine() const { return Resolve<PlayerStatesMachine>(); }
    DamageSystem::DamageHandler& Health() const { return Facade().DamageHandler(); }
    glm::vec3 Ground(glm::vec3 p) const { return {p.x, 0.0f, p.z}; }
    glm::vec3 Where() const { return Ground(Robot().GetTransform().Position()); }
    glm::vec3 Facing() const { return Robot().GetTransform().Forward(); }
    DamageSystem::Team& Hostiles() { return database->LoadAsset<DamageSystem::Team>("team-hostile"); }

    bool WaitFor(PlayerState state, int limit = 120) {
        return RunUntil([&] { return Machine().CurrentState() == state; }, limit);
    }
};

TEST_F(PlayerRobotTest, FullDeflectionWalksMoveSpeedFacingTheStickAndReleasingStops) {
    Start();
    ASSERT_EQ(Machine().CurrentState(), PlayerState::Idle);
    SetJoystick({1.0f, 0.0f});
    // The input is read after the state machine, so the machine sees the stick one frame later and walks
    // from the frame after entering Moving.
    Frames(1);
    EXPECT_EQ(Machine().CurrentState(), PlayerState::Idle);
    Frames(1);
    EXPECT_EQ(Machine().CurrentState(), PlayerState::Moving);
    const glm::vec3 from = Where();
    Frames(60);
    const glm::vec3 walked = Where() - from;
    EXPECT_NEAR(walked.x, 3.5f, 0.01f) << "one second at MoveSpeed 3.5";
    EXPECT_NEAR(walked.z, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(Facing(), glm::vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-4f) << "faces right";
    EXPECT_TRUE(Robot().Find("DirectionPointer/Marker")->ActiveSelf());

    SetJoystick({0.0f, 0.0f});
    Frames(2);  // read, then seen
    EXPECT_EQ(Machine().CurrentState(), PlayerState::Idle);
    const glm::vec3 stopped = Where();
    Frames(30);
    EXPECT_NEAR(glm::distance(Where(), stopped), 0.0f, 1e-4f) << "released: it stands";
    EXPECT_NEAR(glm::dot(Facing(), glm::vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-4f) << "keeps its facing";
    EXPECT_FALSE(Robot().Find("DirectionPointer/Marker")->ActiveSelf());
}

TEST_F(PlayerRobotTest, HalfDeflectionWalksHalfAsFar) {
    Start();
    SetJoystick({0.0f, -0.5f});
    Frames(2);
    const glm::vec3 from = Where();
    Frames(60);
    const glm::vec3 walked = Where() - from;
    EXPECT_NEAR(walked.z, -1.75f, 0.01f);
    EXPECT_NEAR(walked.x, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(Facing(), glm::vec3(0.0f, 0.0f, -1.0f)), 1.0f, 1e-4f) << "faces down the stick";
}

TEST_F(PlayerRobotTest, StandingNearAHostileFiresVolleysOnTheAnimationEventWithReloadsBetween) {
    Start();
    TestEnemy& hostile = SpawnHostile({4.0f, 0.0f, 3.0f});  // 5 units away, inside the radius of 6
    auto& hostileHealth = *hostile.GetSceneObject().GetComponent<DamageSystem::DamageHandler>();
    const int full = hostileHealth.Health();

    ASSERT_TRUE(WaitFor(PlayerState::Attack, 30));
    // Entered from Idle's update; the attack's own update starts the volley in the next frame and turns the
    // robot to the hostile (the turn lands in that frame's rotation tick).
    EXPECT_FALSE(Facade().IsShooting());
    Frames(1);
    EXPECT_TRUE(Facade().IsShooting());
    EXPECT_EQ(BulletsInFlight(), 0) << "aiming first";
    EXPECT_NEAR(glm::dot(Facing(), glm::normalize(glm::vec3(4.0f, 0.0f, 3.0f))), 1.0f, 1e-3f);
    EXPECT_EQ(hostile.SelectType(), Mark::CanAttack) << "marked as in reach";

    // The shot starts after 0.25 s of aiming; its bullet leaves with the animation's event 0.2 s later.
    int framesToFirstBullet = 0;
    ASSERT_TRUE(RunUntil([&] {
        ++framesToFirstBullet;
        return BulletsInFlight() > 0;
    }));
    EXPECT_NEAR(framesToFirstBullet * kFrame, 0.45f, 0.05f);

    // Two shots of 5 damage, 0.5 s apart; then the volley ends and the reload of 1 s runs.
    ASSERT_TRUE(RunUntil([&] { return !Facade().IsShooting(); }));
    EXPECT_EQ(Machine().CurrentState(), PlayerState::Attack);
    EXPECT_GT(Facade().ReloadLeftTime(), 0.9f);
    ASSERT_TRUE(RunUntil([&] { return BulletsInFlight() == 0; }));
    EXPECT_EQ(hostileHealth.Health(), full - 10);

    // No volley while reloading; the next one starts once the reload is over.
    int reloadFrames = 0;
    ASSERT_TRUE(RunUntil([&] {
        ++reloadFrames;
        return Facade().IsShooting();
    }));
    EXPECT_NEAR(reloadFrames * kFrame, 1.0f, 0.05f);
    EXPECT_TRUE(Facade().CanFire());
}

TEST_F(PlayerRobotTest, MovingDuringAVolleyEndsItAtOnceAndNoFurtherBulletLeaves) {
    Start();
    TestEnemy& hostile = SpawnHostile({0.0f, 0.0f, 4.0f});
    auto& hostileHealth = *hostile.GetSceneObject().GetComponent<DamageSystem::DamageHandler>();
    ASSERT_TRUE(WaitFor(PlayerState::Attack, 30));
    ASSERT_TRUE(RunUntil([&] { return BulletsInFlight() > 0; }));  // the first shot has fired

    SetJoystick({1.0f, 0.0f});
    Frames(2);  // read, then seen by Attack
    EXPECT_EQ(Machine().CurrentState(), PlayerState::Moving);
    EXPECT_FALSE(Facade().IsShooting()) << "the volley ended with the state";
    EXPECT_GT(Facade().ReloadLeftTime(), 0.9f) << "a shot was fired, so the reload runs";

    ASSERT_TRUE(RunUntil([&] { return BulletsInFlight() == 0; }));
    const int afterFirstShot = hostileHealth.Health();
    Frames(90);  // long past the second shot of that volley
    EXPECT_EQ(hostileHealth.Health(), afterFirstShot);
    EXPECT_EQ(BulletsInFlight(), 0);
}

TEST_F(PlayerRobotTest, TheOverheatLookRunsWithTheReloadAndAReloadOfNoTimeLeavesItOff) {
    Start();
    SpawnHostile({0.0f, 0.0f, 4.0f});
    auto* weapon = Facade().CurrentRobotView()->WeaponOverheat.Get();
    ASSERT_TRUE(WaitFor(PlayerState::Attack, 30));
    ASSERT_TRUE(RunUntil([&] { return Facade().ReloadLeftTime() > 0.0f; }));
    EXPECT_TRUE(weapon->IsOverheat());
    ASSERT_TRUE(RunUntil([&] { return Facade().CanFire(); }));
    EXPECT_FALSE(weapon->IsOverheat());

    // A weapon without reload time: the look is switched off in the same call, not left on for good.
    Tier("tier-basic").ShootSettings.ReloadingTime = 0.0f;
    Resolve<Player::PlayerReloadHandler>().StartReloadingTime();
    EXPECT_TRUE(Facade().CanFire());
    EXPECT_FALSE(weapon->IsOverheat());
}

TEST_F(PlayerRobotTest, MovingDuringTheAimStartsNoReload) {
    Start();
    SpawnHostile({0.0f, 0.0f, 4.0f});
    ASSERT_TRUE(WaitFor(PlayerState::Attack, 30));
    SetJoystick({-1.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(Machine().CurrentState(), PlayerState::Moving);
    EXPECT_FALSE(Facade().IsShooting());
    EXPECT_TRUE(Facade().CanFire());
}

TEST_F(PlayerRobotTest, TheTargetMarkerFollowsSightAndReach) {
    Start();
    // Seen (the detector's radius is the attack radius) but the centre lies beyond reach: marked visible,
    // never attacked. The box reaches 0.5 into the sphere of 6.
    TestEnemy& far = SpawnHostile({6.2f, 0.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return far.SelectType() == Mark::Visible; }, 30));
    Frames(30);
    EXPECT_EQ(Machine().CurrentState(), PlayerState::Idle);

    // A nearer one takes the selection; the first one's marker is hidden.
    TestEnemy& near = SpawnHostile({-3.0f, 0.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return near.SelectType() == Mark::CanAttack; }, 30));
    EXPECT_EQ(far.SelectType(), Mark::None);

    // It goes: the detector sees the far one again, which is marked once more.
    Engine::Destroy(near.GetSceneObject());
    ASSERT_TRUE(RunUntil([&] { return far.SelectType() == Mark::Visible; }, 30));
}

TEST_F(PlayerRobotTest, HealthZeroStartsDeadWithoutASignalAndNeverAttacks) {
    common.Health = 0;
    Start();
    SpawnHostile({0.0f, 0.0f, 3.0f});
    EXPECT_TRUE(Facade().IsDeath());
    Frames(180);
    EXPECT_EQ(playerDied, 0);
    EXPECT_FALSE(Facade().IsShooting());
    EXPECT_EQ(BulletsInFlight(), 0);
    // The robot buttons do nothing: no new model, no profile change.
    auto* model = Facade().CurrentRobotView();
    int selections = 0;
    profile.SelectedRobotIndexChanged.SubscribeForever([&] { ++selections; });
    Facade().ChangeRobotView(0);
    EXPECT_EQ(Facade().CurrentRobotView(), model);
    EXPECT_EQ(selections, 0);
}

TEST_F(PlayerRobotTest, LethalDamageFiresPlayerDiedOnceAndStopsTheRobot) {
    Start();
    SpawnHostile({0.0f, 0.0f, 4.0f});
    ASSERT_TRUE(WaitFor(PlayerState::Attack, 30));
    ASSERT_TRUE(RunUntil([&] { return BulletsInFlight() > 0; }));  // dies in the middle of a volley

    EXPECT_TRUE(Health().TryDealDamage(1000, &Hostiles()));
    EXPECT_EQ(playerDied, 1);
    EXPECT_TRUE(Facade().IsDeath());
    EXPECT_TRUE(Facade().BlockInput());
    EXPECT_FALSE(Facade().IsShooting());
    EXPECT_GT(Facade().ReloadLeftTime(), 0.0f) << "the volley had fired";
    auto& view = View();
    EXPECT_TRUE(view.BlockMovement());
    EXPECT_FALSE(view.HitCollider()->Enabled());
    EXPECT_FALSE(view.CurrentRobotView()->View->ActiveSelf());
    EXPECT_FALSE(view.CurrentRobotView()->HealthBar->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(view.HitEffect()->GetSceneObject().ActiveSelf());

    Health().TryDealDamage(10, &Hostiles());
    SetJoystick({1.0f, 0.0f});
    const glm::vec3 where = Where();
    Frames(120);
    EXPECT_EQ(playerDied, 1) << "once";
    EXPECT_NEAR(glm::distance(Where(), where), 0.0f, 1e-4f) << "input blocked, controller off";
    EXPECT_FALSE(Facade().IsShooting());
}

TEST_F(PlayerRobotTest, TheFinishZoneSteersTheRobotWhileItsInputIsBlocked) {
    Start();
    Facade().SetBlockInput(true);
    SetJoystick({-1.0f, 0.0f});
    Facade().SetDirection({0.0f, 0.0f, 1.0f});
    Frames(2);
    const glm::vec3 from = Where();
    Frames(30);
    EXPECT_NEAR((Where() - from).z, 1.75f, 0.01f);
    EXPECT_NEAR((Where() - from).x, 0.0f, 1e-4f) << "the joystick is not read";
    Facade().SetBlockMovement(true);
    const glm::vec3 held = Where();
    Frames(10);
    EXPECT_NEAR(glm::distance(Where(), held), 0.0f, 1e-4f);
}

TEST_F(PlayerRobotTest, TheSceneGoingAwayInTheMiddleOfAVolleyEndsItQuietly) {
    Start();
    SpawnHostile({0.0f, 0.0f, 4.0f});
    ASSERT_TRUE(WaitFor(PlayerState::Attack, 30));
    Frames(1);
    ASSERT_TRUE(Facade().IsShooting());
    Engine::Scene* gone = arena;
    arena = nullptr;
    Runtime().Scenes().UnloadSceneAsync(*gone);
    Frames(120);  // past every wait the volley had
    EXPECT_EQ(Runtime().Scenes().GetSceneByName("Arena"), nullptr);
}

}  // namespace
}  // namespace PlayerTest
