/*
 * Tests the Animator component inside a running scene, where frames advance it and clip events
 * reach components on its object. The fixture builds a small controller with an idle and a shoot
 * state, and Model puts an animator for it on an object together with an EventReceiver. Beyond
 * playing, the tests cover what the component adds to the state machine: its place in the frame,
 * starting over on activation, errors in the log, and cloning.
 */
#include "engine/animation/Animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "tests/engine/animation/EventReceiver.h"
#include "tests/support/RuntimeFixture.h"

namespace Engine {
namespace {

using AnimationTest::EventReceiver;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AnimatorTest : public TestSupport::RuntimeFixture {
protected:
    AnimatorTest()
        : idle("idle", 1.0f, true), shoot("shoot", 0.5f, false, {{0.3f, "Attack"}}), robot("Robot") {
        EventReceiver::Register(TypeRegistry::Of(runtime));
        // Speed starts at 0.5 and not 0, so that a return to the default can be told from a value
        // that was merely cleared.
        robot.Parameters = {{"Speed", AnimatorParameterType::Float, 0.5f},
                            {"Attack", AnimatorParameterType::Trigger},
                            {"IsAttacking", AnimatorParameterType::Bool}};
        AnimatorControllerLayer base;
        base.Name = "Base";
        // No default state is named, so play starts in the first one, Idle.
        base.States = {{"Idle", &idle, 1.0f, {}}, {"Shoot", &shoot, 1.0f, {{"Idle", {}, true, 1.0f}}}};
        base.AnyStateTransitions = {{"Shoot", {{AnimatorConditionMode::If, "Attack"}}, false, 1.0f, false}};
        robot.Layers = {base};
    }

    // A robot model: its animator and the component that receives the events of its clips.
    SceneObject& Model(EventReceiver*& receiver) {
        // Hands the receiver out through the parameter and returns the object, from which the
        // tests fetch the animator. The pointer stays valid only as long as the model exists.
        SceneObject& model = scene->CreateObject("Model");
        model.AddComponent<Animator>(&robot);
        receiver = &model.AddComponent<EventReceiver>();
        return model;
    }

    // The clips come before the controller, which points at them, and so outlive it. Animators in
    // turn point at `robot` itself, not at a copy.
    AnimationClip idle;
    AnimationClip shoot;
    AnimatorController robot;
};

TEST_F(AnimatorTest, ATriggerPlaysTheShootStateAndItsEventReachesTheObjectAtTheClipsTime) {
    EventReceiver* receiver = nullptr;
    Animator& animator = *Model(receiver).GetComponent<Animator>();
    animator.SetTrigger(Animator::StringToHash("Attack"));

    // Frames of 0.04 s: the shot starts in frame 1, its event at 0.3 s falls in frame 8 (0.28 to 0.32 s).
    Frames(1, 0.04f);
    EXPECT_TRUE(animator.IsInState("Shoot"));
    Frames(6, 0.04f);
    EXPECT_TRUE(receiver->Calls.empty());
    Frames(1, 0.04f);
    EXPECT_THAT(receiver->Calls, ElementsAre("Attack@8"));
    // The shot passes its end in frame 13, at 0.52 s, and the frame after that returns to Idle.
    // The ten frames here run to frame 18.
    Frames(10, 0.04f);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(receiver->Calls.size(), 1u);
}

TEST_F(AnimatorTest, ParametersSetDuringTheUpdatesCountInTheSameFrame) {
    // Sets the trigger from within the update of a frame, as game code would. Fire is cleared at
    // once, so it does so a single time.
    struct Shooter : Behaviour {
        Animator* Target = nullptr;
        bool Fire = false;
        void OnUpdate() override {
            if (Fire) {
                Target->SetTrigger("Attack");
                Fire = false;
            }
        }
    };
    EventReceiver* receiver = nullptr;
    SceneObject& model = Model(receiver);
    Animator& animator = *model.GetComponent<Animator>();
    Shooter& shooter = model.AddComponent<Shooter>();
    shooter.Target = &animator;
    Frames(2);
    shooter.Fire = true;
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Shoot"));
    // One frame of the 0.5 s clip has played, so the animator advances after OnUpdate and already
    // counts the frame in which the trigger was set.
    EXPECT_NEAR(animator.NormalizedTime(), kFrame / 0.5f, 1e-5);
}

TEST_F(AnimatorTest, AnInactiveAnimatorDoesNotPlayAndStartsOverWhenActivatedAgain) {
    EventReceiver* receiver = nullptr;
    SceneObject& model = Model(receiver);
    Animator& animator = *model.GetComponent<Animator>();
    // Moves both the parameter and the state away from their defaults, so that starting over shows
    // in each of them.
    animator.SetFloat("Speed", 3.0f);
    animator.Play("Shoot", 0, 0.5f);
    model.SetActive(false);
    Frames(30);
    EXPECT_TRUE(receiver->Calls.empty()) << "an inactive animator raises no events";

    model.SetActive(true);
    // Checked before another frame runs: the activation itself resets the animator, not the next
    // update.
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(animator.GetFloat(Animator::StringToHash("Speed")), 0.5f) << "back to the default value";
    EXPECT_EQ(animator.NormalizedTime(), 0.0);
}

TEST_F(AnimatorTest, PlayingAStateByNameStartsItAtTheNormalisedTime) {
    EventReceiver* receiver = nullptr;
    Animator& animator = *Model(receiver).GetComponent<Animator>();
    Frames(1);
    animator.Play("Shoot", 0, 0.5f);
    EXPECT_TRUE(animator.IsInState("Shoot"));
    EXPECT_DOUBLE_EQ(animator.NormalizedTime(), 0.5);
    Frames(1, 0.1f);
    // The @2 counts the frame played before Play was called.
    EXPECT_THAT(receiver->Calls, ElementsAre("Attack@2")) << "0.25 s to 0.35 s passes the event";
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreReportedOnceByName) {
    EventReceiver* receiver = nullptr;
    Animator& animator = *Model(receiver).GetComponent<Animator>();
    // Three rounds of three different faults give three errors, not nine: a repeated fault is not
    // logged again, which keeps a call made every frame from flooding the log.
    for (int i = 0; i < 3; ++i) {
        animator.SetFloat("Sped", 1.0f);
        animator.SetBool("Speed", true);
        animator.Play("Jump");
    }
    const std::vector<std::string> errors = log->Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "animator on 'Model' (controller 'Robot'): no parameter 'Sped'");
    EXPECT_EQ(errors[1], "animator on 'Model' (controller 'Robot'): parameter 'Speed' is not a bool");
    EXPECT_EQ(errors[2], "animator on 'Model' (controller 'Robot'): no state 'Jump' on layer 0");
    EXPECT_EQ(animator.GetFloat(Animator::StringToHash("Speed")), 0.5f);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, AnEventWithoutReceiverIsAnErrorAndAnInvalidControllerIsRefused) {
    // Built by hand, because Model would add the receiver that has to be absent here.
    SceneObject& model = scene->CreateObject("Model");
    Animator& animator = model.AddComponent<Animator>(&robot);
    animator.Play("Shoot", 0, 0.5f);
    Frames(1, 0.1f);
    EXPECT_THAT(log->Texts(LogLevel::Error),
                ElementsAre("animation event 'Attack' on 'Model' has no receiver"));

    // A copy, since the animator still points at `robot` and has to go on playing it.
    AnimatorController broken = robot;
    broken.Layers[0].AnyStateTransitions[0].Destination = "Reload";
    try {
        // The new controller has to be checked before the old one is let go. In the other order
        // the refusal would leave the animator without a state to be in.
        animator.SetController(&broken);
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("'Reload'"));
    }
    EXPECT_TRUE(animator.IsInState("Shoot")) << "the animator keeps its controller";
}

TEST_F(AnimatorTest, AnEventThatDeactivatesItsObjectStopsTheRestOfTheStep) {
    const AnimationClip hide("hide", 1.0f, false, {{0.1f, "OnCompleted"}, {0.2f, "Other"}});
    AnimatorController panel("Panel");
    panel.Layers = {{"Base", {{"Hide", &hide, 1.0f, {}}}, "", {}}};
    SceneObject& object = scene->CreateObject("Panel");
    object.AddComponent<Animator>(&panel);
    EventReceiver& receiver = object.AddComponent<EventReceiver>();
    // Makes the receiver hide its object while it handles the first event, in the middle of the
    // animator's step.
    receiver.HideOnCompleted = true;
    // One step of 0.25 s passes both events, at 0.1 s and 0.2 s. The second must not arrive, since
    // the first has switched the object off.
    Frames(1, 0.25f);
    EXPECT_THAT(receiver.Calls, ElementsAre("OnCompleted@1"));
}

TEST_F(AnimatorTest, ACloneStartsItsOwnPlayOfTheSameController) {
    EventReceiver* receiver = nullptr;
    SceneObject& model = Model(receiver);
    Animator& animator = *model.GetComponent<Animator>();
    animator.SetTrigger("Attack");
    Frames(1);
    // The copy shares the controller but not the progress: it begins in Idle although the original
    // is in the middle of its shot, and the original plays on undisturbed.
    SceneObject& copy = Instantiate(model, nullptr);
    Animator* cloned = copy.GetComponent<Animator>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->Controller(), animator.Controller());
    EXPECT_TRUE(cloned->IsInState("Idle"));
    EXPECT_TRUE(animator.IsInState("Shoot"));
}

}  // namespace
}  // namespace Engine
