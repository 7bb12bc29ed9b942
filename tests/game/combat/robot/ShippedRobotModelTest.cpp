/*
 * Plays the attack animation of a shipped robot model and checks that its clip fires a bound
 * shooter exactly once. The real content is installed, one model template is instantiated and its
 * part references are checked before the shooter is bound and frames are stepped.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/data/Content.h"
#include "engine/loop/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/combat/robot/RobotView.h"
#include "game/combat/shooting/IShootingHandler.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Kelvadon::Game::Robot::RobotView;

// It only counts calls, so the test needs no bullets, target or volley.
class CountingShooter : public Kelvadon::Game::Shooting::IShootingHandler {
public:
    void Fire() override { ++Shots; }
    int Shots = 0;
};

void RegisterTypes(Engine::TypeRegistry& types) {
    Engine::RegisterEngineTypes(types);
    Kelvadon::RegisterGameTypes(types);
}

class ShippedRobotModelTest : public TestSupport::RuntimeFixture {};

TEST_F(ShippedRobotModelTest, TheShootClipOfTheShippedModelFiresTheShot) {
    Engine::AssetDatabase& database =
        Engine::InstallContent(runtime, TestSupport::ShippedContent(), RegisterTypes);
    Engine::SceneObject& model =
        Engine::Instantiate(database.LoadTemplate("f1355794-6023-4de3-a34f-dd44f4a16842"), *scene);
    RobotView& view = *model.GetComponent<RobotView>();
    ASSERT_NE(view.ShootingPoint.Get(), nullptr);
    ASSERT_NE(view.HealthBar.Get(), nullptr);
    ASSERT_NE(view.WeaponOverheat.Get(), nullptr);
    ASSERT_NE(view.HitEffect.Get(), nullptr);
    ASSERT_NE(view.AimingEffect.Get(), nullptr);
    ASSERT_NE(view.AttackSelector.Get(), nullptr);
    EXPECT_FALSE(view.AttackSelector->GetSceneObject().ActiveSelf()) << "the marker starts hidden";

    CountingShooter shooter;
    view.AnimationEventListener->Init(shooter);
    Frames(2);
    view.Animator->SetTrigger("Attack");
    // Long enough for the clip to end and the model to return to Idle, so a count of 1 also rules
    // out a second event.
    Frames(30);
    EXPECT_EQ(shooter.Shots, 1);
    EXPECT_TRUE(view.Animator->IsInState("Idle"));
    // The shooter is a local, so it is unbound before it goes out of scope.
    view.AnimationEventListener->Init(nullptr);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
