/*
 * Binds a robot model's indicators (health bar, target marker, range ring, overheat tint) and its
 * animation event to live objects, then checks what becomes visible. The fixture composes the
 * combat scene and spawns one model, and the tests reach every part through the references of its
 * RobotView. A test typically binds a part with Init or a setter, changes the bound object, steps
 * frames where the effect needs time, and reads back text, scale, colour or an animator flag.
 * Changes raised as events show at once, while animation, destruction, rotation and tweens need
 * frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Renderer.h"
#include "engine/ui/Text.h"
#include "game/combat/robot/AttackRangeView.h"
#include "game/combat/robot/AttackSelector.h"
#include "game/combat/robot/HealthBarPresenter.h"
#include "game/combat/robot/RobotAnimationEventListener.h"
#include "game/combat/robot/RobotView.h"
#include "game/combat/shooting/WeaponOverheat.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/game/combat/shooting/TestShooter.h"

namespace {

using CombatTest::DamageSystem::DamageHandler;
using CombatTest::DamageSystem::DamagePopup;
using Kelvadon::Game::Robot::RobotView;
using Kelvadon::Game::Shooting::WeaponOverheat;
using Kelvadon::Game::UI::AttackRangeView;
using Kelvadon::Game::UI::AttackSelector;
using Kelvadon::Game::UI::HealthBarPresenter;

// GoogleTest builds a new fixture object for each test, so damage, bindings and animator state
// never carry over from one test to the next.
class RobotIndicatorsTest : public CombatTest::CombatFixture {
protected:
    RobotIndicatorsTest() {
        Compose();
        // The pointer is null if the template's root has no RobotView; the first test asserts
        // this, and the others rely on it.
        view = Spawn("robot-model").GetComponent<RobotView>();
    }

    std::vector<std::string> PopupTexts() {
        std::vector<std::string> texts;
        for (Engine::SceneObject* member : scene->Find("Pool_DamagePopup")->Children()) {
            // Idle popups stay in the pool as inactive children, so only the active ones count as
            // shown.
            if (member->ActiveSelf()) {
                texts.push_back(member->GetComponentInChildren<Engine::Text>()->GetText());
            }
        }
        return texts;
    }

    RobotView* view = nullptr;
};

TEST_F(RobotIndicatorsTest, TheModelsPartsAreFoundThroughItsView) {
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->View->Name(), "Body");
    EXPECT_EQ(&view->AnimationEventListener->GetSceneObject(), view->View.Get())
        << "the listener sits on the animator's object";
    EXPECT_EQ(&view->Animator->GetSceneObject(), view->View.Get());
    EXPECT_EQ(view->ShootingPoint->GetSceneObject().Name(), "Muzzle");
    EXPECT_NE(view->HealthBar.Get(), nullptr);
    EXPECT_NE(view->AttackSelector.Get(), nullptr);
    EXPECT_NE(view->WeaponOverheat.Get(), nullptr);
    // The test template leaves this reference unset, and it has to read as null.
    EXPECT_EQ(view->HitEffect.Get(), nullptr);
}

TEST_F(RobotIndicatorsTest, TheShootAnimationsAttackEventFiresTheBoundShooter) {
    DamageHandler& target = SpawnDummy("dummy-hostile", {0, 0, 20});
    CombatTest::TestShooter shooter(Bullets(), *view->ShootingPoint, &PlayerTeam());
    // With FireOnStart off the shooter does not answer its own shot start, so bullets can only
    // come from the clip's event.
    shooter.FireOnStart = false;
    shooter.Weapon.TimeForAiming = 0.0f;
    shooter.Weapon.NumberOfShots = 1;
    // One shot followed by a delay of a full second keeps the volley open, with its target held,
    // well past the 14 frames stepped below.
    shooter.Weapon.DelayBetweenShots = 1.0f;
    shooter.Weapon.NumberOfBullets = 3;
    Frames(1);

    // Not bound yet: the event reaches the listener, which does nothing.
    view->Animator->SetTrigger("Attack");
    Frames(40);  // the clip has played and the model is idle again
    EXPECT_TRUE(shooter.Spawned.empty());
    ASSERT_TRUE(view->Animator->IsInState("Idle"));

    view->AnimationEventListener->Init(shooter);
    shooter.StartShooting(*target.GetSceneObject().GetComponent<Engine::Collider>());
    view->Animator->SetTrigger("Attack");
    Frames(10);  // 1/6 s: the event lies at 0.2 s of the clip
    EXPECT_TRUE(shooter.Spawned.empty());
    // 14 frames are about 0.233 s, just past the event at 0.2 s. That single event spawns all
    // three bullets of the shot.
    Frames(4);
    EXPECT_EQ(shooter.Spawned.size(), 3u);
    for (auto* bullet : shooter.Spawned) {
        EXPECT_EQ(bullet->Info().Spawn, view->ShootingPoint->Position());
    }
    shooter.StopShooting();
    // The shooter is a local that dies at the end of this scope while the model lives on, so the
    // listener has to let go of it first.
    view->AnimationEventListener->Init(nullptr);
}

TEST_F(RobotIndicatorsTest, TheHealthBarShowsTheShareOfHealthAndEachLossAsAPopup) {
    DamageHandler& health = SpawnDummy("dummy-hostile", {0, 0, 0});
    HealthBarPresenter& bar = *view->HealthBar;
    auto* text = bar.GetSceneObject().Find("Text")->GetComponent<Engine::Text>();
    Engine::Transform& fill = bar.GetSceneObject().Find("Fill")->GetTransform();

    // Init draws the current state by itself: the text and the full fill are there before any
    // change is raised.
    bar.Init(health);
    EXPECT_EQ(text->GetText(), "10");
    EXPECT_EQ(fill.LocalScale(), glm::vec3(1, 1, 1));
    bar.Init(health);  // binding again keeps one subscription
    EXPECT_EQ(health.HealthChanged.SubscriberCount(), 1u);

    // The text shows the absolute health, the fill the share of the maximum: 10 - 3 = 7, and 7 /
    // 10 = 0.7.
    health.TryDealDamage(3, &PlayerTeam());
    EXPECT_EQ(PopupTexts(), std::vector<std::string>{"-3"});
    EXPECT_EQ(text->GetText(), "7");
    EXPECT_FLOAT_EQ(fill.LocalScale().x, 0.7f);

    health.Heal(2);
    EXPECT_EQ(PopupTexts().size(), 1u) << "a gain shows no popup";
    EXPECT_EQ(text->GetText(), "9");

    // Init raises nothing, so the bar keeps the old values until the next change.
    health.Init(20);
    EXPECT_EQ(text->GetText(), "9");
    // The maximum is read afresh on each change: 20 - 5 = 15 and 15 / 20 = 0.75. With the 10 from
    // binding time the fill would be 1.5.
    health.DealDamage(5);
    EXPECT_EQ(text->GetText(), "15");
    EXPECT_FLOAT_EQ(fill.LocalScale().x, 0.75f);

    // A player's bar shows no popups unless the settings ask for them.
    DamageHandler& player = SpawnDummy("dummy-player", {0, 0, 0});
    bar.Init(player);
    EXPECT_EQ(health.HealthChanged.SubscriberCount(), 0u) << "the previous handler is left";
    player.TryDealDamage(4, &HostileTeam());
    // Both popups belong to the hostile, one for the loss of 3 and one for the loss of 5. No frame
    // has run in this test so far, so neither has had time to expire.
    EXPECT_EQ(PopupTexts().size(), 2u);
    EXPECT_EQ(text->GetText(), "6");

    // The handler outlives the bar, so a subscription left behind would call into a destroyed
    // object on the next hit. The frame after this line lets the destruction take effect.
    Engine::Destroy(bar.GetSceneObject());
    Frames(1);
    EXPECT_EQ(player.HealthChanged.SubscriberCount(), 0u) << "a destroyed bar unsubscribes";
}

TEST_F(RobotIndicatorsTest, TheMarkerShowsItsTypeOnlyOnAChange) {
    AttackSelector& marker = *view->AttackSelector;
    Engine::Animator& animator = *marker.GetSceneObject().GetComponent<Engine::Animator>();
    const std::int32_t canAttack = Engine::Animator::StringToHash("CanAttack");
    EXPECT_FALSE(marker.GetSceneObject().ActiveSelf()) << "the template keeps it hidden";
    marker.SetType(AttackSelector::SelectType::None);
    EXPECT_FALSE(marker.GetSceneObject().ActiveSelf());

    // Leaving None does two things: it activates the marker's object and writes the animator flag
    // that tells CanAttack from Visible.
    marker.SetType(AttackSelector::SelectType::CanAttack);
    EXPECT_TRUE(marker.GetSceneObject().ActiveSelf());
    EXPECT_EQ(animator.GetBool(canAttack), true);

    marker.SetType(AttackSelector::SelectType::Visible);
    EXPECT_EQ(animator.GetBool(canAttack), false);
    // The flag is flipped behind the marker's back. If the repeated Visible below wrote it again,
    // it would turn false.
    animator.SetBool(canAttack, true);
    marker.SetType(AttackSelector::SelectType::Visible);
    EXPECT_EQ(animator.GetBool(canAttack), true) << "writing the current type sets nothing";

    marker.SetType(static_cast<AttackSelector::SelectType>(7));
    EXPECT_TRUE(marker.GetSceneObject().ActiveSelf()) << "a type outside the enumeration changes nothing";
    // The stray value 7 must not leave the marker stuck: None still hides it afterwards.
    marker.SetType(AttackSelector::SelectType::None);
    EXPECT_FALSE(marker.GetSceneObject().ActiveSelf());
}

TEST_F(RobotIndicatorsTest, TheRangeRingHasTheRadiusAsScaleAndStaysUnturned) {
    auto* ring = view->GetSceneObject().Find("Range")->GetComponent<AttackRangeView>();
    ring->UpdateRadius(2.5f);
    EXPECT_EQ(ring->GetTransform().LocalScale(), glm::vec3(2.5f));
    // The ring sits below the model and would inherit this quarter turn. It undoes the turn during
    // a frame, hence the step before the rotation is read.
    view->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Frames(1);
    const glm::quat rotation = ring->GetTransform().Rotation();
    // A w of 1 with x, y and z at 0 is the identity rotation in world space.
    EXPECT_NEAR(rotation.w, 1.0f, 1e-6f);
    EXPECT_NEAR(glm::length(glm::vec3(rotation.x, rotation.y, rotation.z)), 0.0f, 1e-6f);
}

TEST_F(RobotIndicatorsTest, AnOverheatedWeaponPulsesTowardsItsColoursAndTweensBack) {
    Frames(1);
    WeaponOverheat& overheat = *view->WeaponOverheat;
    auto* renderer = overheat.GetSceneObject().GetComponent<Engine::MeshRenderer>();
    const Engine::Color own = renderer->GetMaterial().MainColor();
    ASSERT_EQ(own, Engine::Color::White());

    WeaponOverheat::Settings settings;
    settings.Duration = 0.5f;
    settings.Speed = 2.0f;
    settings.Pattern = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    overheat.SetOverheat(true, settings);
    EXPECT_EQ(renderer->GetMaterial().MainColor(), own) << "switching on changes no colour at once";
    // Curve time is elapsed time multiplied by Speed: 5 * 0.05 s * 2 = 0.5. The linear pattern
    // gives 0.5 there, so white is halfway to red: r stays 1 while g and b drop to 0.5.
    Frames(5, 0.05f);  // curve time 0.5
    const Engine::Color half = renderer->GetMaterial().MainColor();
    EXPECT_FLOAT_EQ(half.r, 1.0f);
    EXPECT_NEAR(half.g, 0.5f, 1e-4f);
    EXPECT_NEAR(half.b, 0.5f, 1e-4f);
    // 15 frames in all make 0.75 s, which is curve time 1.5 and lies beyond the last key.
    Frames(10, 0.05f);
    EXPECT_EQ(renderer->GetMaterial().MainColor(), Engine::Color(1, 0, 0, 1))
        << "the pattern is clamped at 1";

    overheat.SetOverheat(false, settings);
    // The way back is a tween over Duration, 0.5 s or 10 of these frames. After 5 it is under way,
    // and only loose bounds are checked, so its easing is left open.
    Frames(5, 0.05f);
    const Engine::Color back = renderer->GetMaterial().MainColor();
    EXPECT_GT(back.g, 0.0f);
    EXPECT_LT(back.g, 1.0f);
    // This makes 11 frames, one more than the tween needs, so rounding in the summed time cannot
    // leave it unfinished.
    Frames(6, 0.05f);
    EXPECT_EQ(renderer->GetMaterial().MainColor(), own);
}

}  // namespace
