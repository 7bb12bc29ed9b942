#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/combat/robot/RobotAnimationEventListener.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/game/combat/shooting/TestShooter.h"

// Volleys whose shooter or target goes away in the middle. Run under the address sanitizer (preset asan):
// nothing of a destroyed shooter or target may be touched afterwards.
namespace {

using CombatTest::TestShooter;
using Kelvadon::Utils::RobotAnimationEventListener;

// The root of a shooter as the facades are: it owns its attack state and stops the volley when destroyed.
class ShooterStandIn : public Engine::Behaviour {
public:
    std::unique_ptr<TestShooter> Shooter;
    bool StopOnDestroy = true;

protected:
    void OnDestroyed() override {
        if (StopOnDestroy && Shooter) {
            Shooter->StopShooting();
        }
    }
};

class VolleyLifetimeTest : public CombatTest::CombatFixture {
protected:
    VolleyLifetimeTest() {
        Compose();
        targetObject = &Spawn("dummy-hostile", {0, 0, 8});
        shooterObject = &scene->CreateObject("Shooter");
        Engine::SceneObject& muzzle = shooterObject->CreateChild("Muzzle");
        standIn = &shooterObject->AddComponent<ShooterStandIn>();
        standIn->Shooter = std::make_unique<TestShooter>(Bullets(), muzzle.GetTransform(), &PlayerTeam());
        listener = &shooterObject->AddComponent<RobotAnimationEventListener>();
        listener->Init(*standIn->Shooter);
        TestShooter& shooter = *standIn->Shooter;
        shooter.Weapon.TimeForAiming = 0.05f;
        shooter.Weapon.NumberOfShots = 10;
        shooter.Weapon.DelayBetweenShots = 0.05f;
        shooter.Weapon.NumberOfBullets = 2;
        shooter.Weapon.Speed = 4.0f;
        Frames(1);
    }

    std::size_t BulletsOut() {
        std::size_t out = 0;
        for (Engine::SceneObject* member : scene->Find("Pool_PlayerBullets")->Children()) {
            out += member->ActiveSelf() ? 1 : 0;
        }
        return out;
    }

    Engine::SceneObject* targetObject = nullptr;
    Engine::SceneObject* shooterObject = nullptr;
    ShooterStandIn* standIn = nullptr;
    RobotAnimationEventListener* listener = nullptr;
};

TEST_F(VolleyLifetimeTest, AShooterDestroyedMidVolleyResumesNothing) {
    standIn->Shooter->StartShooting(*targetObject->GetComponent<Engine::Collider>());
    Frames(3, 0.05f);
    ASSERT_EQ(standIn->Shooter->Journal.size(), 3u) << "three shots so far";
    EXPECT_EQ(BulletsOut(), 6u);

    Engine::Destroy(*shooterObject);
    Frames(60, 0.05f);
    EXPECT_EQ(scene->Find("Shooter"), nullptr);
    EXPECT_EQ(BulletsOut(), 0u) << "bullets in flight end as usual; no new ones";
}

TEST_F(VolleyLifetimeTest, AShooterDeletedWithoutStoppingCancelsItsVolley) {
    standIn->StopOnDestroy = false;
    standIn->Shooter->StartShooting(*targetObject->GetComponent<Engine::Collider>());
    Frames(2, 0.05f);
    listener->Init(nullptr);
    standIn->Shooter.reset();
    Frames(60, 0.05f);
    EXPECT_EQ(BulletsOut(), 0u);
}

TEST_F(VolleyLifetimeTest, ATargetDestroyedMidVolleyGetsNoFurtherBullets) {
    TestShooter& shooter = *standIn->Shooter;
    shooter.Weapon.Speed = 0.5f;  // the first bullets are still under way when the target goes
    shooter.StartShooting(*targetObject->GetComponent<Engine::Collider>());
    Frames(3, 0.05f);
    ASSERT_EQ(shooter.Spawned.size(), 6u);

    Engine::Destroy(*targetObject);
    Frames(1, 0.05f);  // the target goes at the end of this frame, after its fourth shot
    ASSERT_EQ(shooter.Spawned.size(), 8u);
    EXPECT_EQ(shooter.Aim(), nullptr) << "a destroyed target reads as none";
    EXPECT_TRUE(shooter.Firing()) << "the volley goes on to its end";
    Frames(20, 0.05f);
    EXPECT_EQ(shooter.Journal.size(), 11u) << "ten shots and the stop";
    EXPECT_EQ(shooter.Spawned.size(), 8u) << "no bullet without a target";
    EXPECT_FALSE(shooter.Firing());

    // The shoot animation's event after the volley: nothing spawns.
    listener->Attack();
    EXPECT_EQ(shooter.Spawned.size(), 8u);
    Frames(40, 0.05f);
    EXPECT_EQ(BulletsOut(), 0u);
}

}  // namespace
