/*
 * Drives an animator state machine through small hand-built controllers and checks which state it
 * is in, how far that state has played, and which clip events it raises. The tests start from one
 * idle, run and shoot controller, and several change a copy of it before building a machine.
 * Setting a parameter changes no state by itself: the next Update tests the transitions, takes one
 * whose conditions hold, advances the clip time and reports the events passed. The last two tests
 * cover what is refused up front, a malformed controller when the machine is built and a malformed
 * clip when the clip is built.
 */
#include "engine/animation/AnimatorStateMachine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/NameHash.h"

namespace Engine {
namespace {

using ::testing::HasSubstr;

// The shape of a robot model's controller: idle and run by speed, shoot on a trigger from any state,
// back to idle when the shot has played.
AnimatorController RobotController() {
    // The states below keep pointers to these clips, so the clips are static: they must outlive
    // the returned controller and every copy of it.
    static const AnimationClip idle("idle", 1.0f, true);
    static const AnimationClip run("run", 0.8f, true);
    static const AnimationClip shoot("shoot", 0.5f, false, {{0.3f, "Attack"}});
    AnimatorController c("Robot");
    c.Parameters = {{"Speed", AnimatorParameterType::Float},
                    {"Attack", AnimatorParameterType::Trigger},
                    {"IsAttacking", AnimatorParameterType::Bool}};
    AnimatorControllerLayer base;
    base.Name = "Base";
    base.DefaultState = "Idle";
    // Tests reach into this list by position (0 Idle, 1 Run, 2 Shoot), so a reordering breaks
    // them. Shoot's way back has no condition, only an exit time of 1.0, the full length of the
    // clip.
    base.States = {
        {"Idle", &idle, 1.0f, {{"Run", {{AnimatorConditionMode::Greater, "Speed", 0.1f}}}}},
        {"Run", &run, 1.0f, {{"Idle", {{AnimatorConditionMode::Less, "Speed", 0.1f}}}}},
        {"Shoot", &shoot, 1.0f, {{"Idle", {}, true, 1.0f}}},
    };
    base.AnyStateTransitions = {{"Shoot", {{AnimatorConditionMode::If, "Attack"}}}};
    c.Layers = {base};
    return c;
}

// Notes each event with the state's time at the moment of the call. Machine must be set before the
// first event, since the call reads through it.
struct Recorder {
    std::vector<std::pair<std::string, double>> Calls;
    AnimatorStateMachine* Machine = nullptr;
    void operator()(const AnimationEvent& e) {
        Calls.emplace_back(e.FunctionName, Machine->CurrentStateTime(0));
    }
};

TEST(AnimatorStateMachine, ATriggerPlaysTheShootStateWhichRaisesItsEventAtTheClipsTimeOnce) {
    AnimatorStateMachine machine(RobotController());
    Recorder recorder{{}, &machine};
    EXPECT_EQ(machine.CurrentStateName(0), "Idle");

    ASSERT_EQ(machine.SetTrigger(HashName("Attack")), AnimatorParameterResult::Ok);
    // The step that takes the transition also plays the new state, so Shoot stands at 0.04 s after
    // this call and at n * 0.04 s after step n.
    machine.Update(0.04f, recorder);
    EXPECT_EQ(machine.CurrentStateName(0), "Shoot");
    EXPECT_EQ(machine.GetBool(HashName("Attack")), false) << "the transition uses the trigger up";

    // Steps of 0.04 s: the event at 0.3 s is passed by the step from 0.28 s to 0.32 s, not earlier.
    for (int step = 2; step <= 7; ++step) {
        machine.Update(0.04f, recorder);
    }
    EXPECT_TRUE(recorder.Calls.empty()) << "played " << machine.CurrentStateTime(0) << " s";
    machine.Update(0.04f, recorder);
    ASSERT_EQ(recorder.Calls.size(), 1u);
    EXPECT_EQ(recorder.Calls[0].first, "Attack");
    // The handler runs once the time has advanced, so it reads the end of the step, 0.32 s, and
    // not the event's own 0.3 s.
    EXPECT_NEAR(recorder.Calls[0].second, 0.32, 1e-6);

    // The shot plays to its end (exit time 1, at 0.5 s) and goes back to idle; the event does not come again.
    for (int step = 9; step <= 13; ++step) {
        machine.Update(0.04f, recorder);
    }
    // Step 13 ends at 0.52 s, past the clip's 0.5 s, yet the state is still Shoot: the exit time
    // is acted on by the following Update.
    EXPECT_EQ(machine.CurrentStateName(0), "Shoot");
    machine.Update(0.04f, recorder);
    EXPECT_EQ(machine.CurrentStateName(0), "Idle");
    EXPECT_EQ(recorder.Calls.size(), 1u);
}

TEST(AnimatorStateMachine, ConditionsOnParametersMoveBetweenStates) {
    AnimatorStateMachine machine(RobotController());
    // Exactly the threshold of Idle's transition to Run.
    machine.SetFloat(HashName("Speed"), 0.1f);
    machine.Update(0.1f, nullptr);
    EXPECT_EQ(machine.CurrentStateName(0), "Idle") << "Greater is strict";
    machine.SetFloat(HashName("Speed"), 2.0f);
    machine.Update(0.1f, nullptr);
    EXPECT_EQ(machine.CurrentStateName(0), "Run");
    EXPECT_NEAR(machine.CurrentStateTime(0), 0.1, 1e-6) << "the new state plays in the step that entered it";
    machine.SetFloat(HashName("Speed"), 0.0f);
    machine.Update(0.1f, nullptr);
    EXPECT_EQ(machine.CurrentStateName(0), "Idle");
}

TEST(AnimatorStateMachine, ATriggerStaysSetUntilATransitionUsesItOrItIsReset) {
    AnimatorController c = RobotController();
    // Only idle may shoot, and only while not already attacking.
    c.Layers[0].AnyStateTransitions.clear();
    // Without the any-state transition this is the only way into Shoot, and it needs both
    // conditions at once: the trigger set and IsAttacking false.
    c.Layers[0].States[0].Transitions.push_back(
        {"Shoot", {{AnimatorConditionMode::If, "Attack"}, {AnimatorConditionMode::IfNot, "IsAttacking"}}});
    AnimatorStateMachine machine(c);
    machine.SetBool(HashName("IsAttacking"), true);
    machine.SetTrigger(HashName("Attack"));
    machine.Update(0.1f, nullptr);
    EXPECT_EQ(machine.CurrentStateName(0), "Idle");
    // A transition that fails on its other condition must not use the trigger up.
    EXPECT_EQ(machine.GetBool(HashName("Attack")), true);
    // The reset has to come before IsAttacking is cleared and the machine updated; a trigger still
    // pending would then start the shot.
    machine.ResetTrigger(HashName("Attack"));
    machine.SetBool(HashName("IsAttacking"), false);
    machine.Update(0.1f, nullptr);
    EXPECT_EQ(machine.CurrentStateName(0), "Idle");
    machine.SetTrigger(HashName("Attack"));
    machine.Update(0.1f, nullptr);
    EXPECT_EQ(machine.CurrentStateName(0), "Shoot");
}

// A machine that starts over (its animator enabled again) is in every way a new one: default state at time
// 0, parameters and triggers at their defaults, and it plays on as a new one does.
TEST(AnimatorStateMachine, ARestartedMachinePlaysOnAsANewOne) {
    const AnimatorController controller = RobotController();
    AnimatorStateMachine fresh(controller);
    AnimatorStateMachine restarted(controller);
    restarted.SetFloat(HashName("Speed"), 1.0f);
    restarted.SetBool(HashName("IsAttacking"), true);
    restarted.Update(0.1f, nullptr);
    ASSERT_EQ(restarted.CurrentStateName(0), "Run");
    // Left pending on purpose, so that Restart has a set trigger to clear besides the changed
    // state, time, Speed and IsAttacking.
    restarted.SetTrigger(HashName("Attack"));
    restarted.Restart();

    for (AnimatorStateMachine* machine : {&fresh, &restarted}) {
        machine->SetTrigger(HashName("Attack"));
    }
    // Twenty steps make 0.8 s: the event in step 8, the return to Idle in step 14, then some steps
    // of idling. A Speed of 1 that outlived the restart would show there as a move to Run.
    for (int step = 0; step < 20; ++step) {
        Recorder freshEvents{{}, &fresh};
        Recorder restartedEvents{{}, &restarted};
        fresh.Update(0.04f, freshEvents);
        restarted.Update(0.04f, restartedEvents);
        ASSERT_EQ(restarted.CurrentStateName(0), fresh.CurrentStateName(0)) << "step " << step;
        // Compared exactly, not within a tolerance: both machines do the same additions from 0, so
        // the smallest leftover of time would show.
        ASSERT_EQ(restarted.CurrentStateTime(0), fresh.CurrentStateTime(0)) << "step " << step;
        ASSERT_EQ(restartedEvents.Calls, freshEvents.Calls) << "step " << step;
    }
    EXPECT_EQ(restarted.GetFloat(HashName("Speed")), 0.0f);
    EXPECT_EQ(restarted.GetBool(HashName("IsAttacking")), false);
    EXPECT_EQ(restarted.GetBool(HashName("Attack")), false);
}

TEST(AnimatorStateMachine, AnyStateTransitionRestartsItsStateOnlyWhenAllowed) {
    for (const bool toSelf : {true, false}) {
        AnimatorController c = RobotController();
        c.Layers[0].AnyStateTransitions[0].CanTransitionToSelf = toSelf;
        AnimatorStateMachine machine(c);
        machine.SetTrigger(HashName("Attack"));
        machine.Update(0.2f, nullptr);
        machine.SetTrigger(HashName("Attack"));
        // The second trigger comes with Shoot at 0.2 s. If the state may enter itself it starts
        // over and ends this step at 0.1 s; if not, it plays on to 0.3 s. Both stay short of the
        // 0.5 s exit.
        machine.Update(0.1f, nullptr);
        EXPECT_EQ(machine.CurrentStateName(0), "Shoot");
        EXPECT_NEAR(machine.CurrentStateTime(0), toSelf ? 0.1 : 0.3, 1e-6) << "to self " << toSelf;
    }
}

TEST(AnimatorStateMachine, PlayByNameStartsAtANormalisedTimeAndLoopingClipsRaiseEventsEveryRepetition) {
    AnimatorController c = RobotController();
    // The state will point at this local clip, so it is declared ahead of the machine and outlives
    // it.
    const AnimationClip step("walk", 2.0f, true, {{0.5f, "Step"}});
    c.Layers[0].States[1].Clip = &step;
    AnimatorStateMachine machine(c);
    // Half of the 2 s clip, so playing starts at 1 s, already past the first repetition's event at
    // 0.5 s.
    ASSERT_TRUE(machine.Play(HashName("Run"), 0, 0.5f));
    EXPECT_EQ(machine.CurrentStateName(0), "Run");
    EXPECT_DOUBLE_EQ(machine.NormalizedTime(0), 0.5);
    // Keeps the machine in Run: with Speed at its default of 0, the transition back to Idle would
    // be taken in the next Update.
    machine.SetFloat(HashName("Speed"), 1.0f);

    int steps = 0;
    auto count = [&](const AnimationEvent& e) {
        EXPECT_EQ(e.FunctionName, "Step");
        ++steps;
    };
    machine.Update(4.0f, count);
    // From 1 s to 5 s: the event at 0.5 s of each repetition, at 2.5 s and 4.5 s.
    EXPECT_EQ(steps, 2);
    // Normalised time counts whole repetitions too: 5 s over a 2 s clip gives 2.5, not 0.5.
    EXPECT_DOUBLE_EQ(machine.NormalizedTime(0), 2.5);

    // An unknown state and a layer index beyond the single layer are both refused, and the state
    // that is playing stays.
    EXPECT_FALSE(machine.Play(HashName("Jump"), 0, 0.0f));
    EXPECT_FALSE(machine.Play(HashName("Run"), 1, 0.0f));
    EXPECT_EQ(machine.CurrentStateName(0), "Run");
}

TEST(AnimatorStateMachine, AnExitTimeBelowOneInALoopingStateIsReachedInEveryRepetition) {
    AnimatorController c = RobotController();
    c.Layers[0].States[0].Transitions = {
        {"Run", {{AnimatorConditionMode::Greater, "Speed", 0.5f}}, true, 0.75f}};
    AnimatorStateMachine machine(c);
    machine.Update(1.2f, nullptr);  // idle at 1.2 s: 0.2 into its second repetition
    machine.SetFloat(HashName("Speed"), 1.0f);
    // Idle lasts 1 s, so its total of 1.2 repetitions is already above 0.75. Only the part within
    // the current repetition, 0.2, may count, or the machine would leave here.
    machine.Update(0.3f, nullptr);
    EXPECT_EQ(machine.CurrentStateName(0), "Idle") << "not yet at 0.75 of this repetition";
    machine.Update(0.3f, nullptr);  // at 1.8 s
    // A step of zero length still tests the transitions, so the exit point passed at 1.75 s is
    // acted on without moving the time further.
    machine.Update(0.0f, nullptr);
    EXPECT_EQ(machine.CurrentStateName(0), "Run");
}

TEST(AnimatorStateMachine, ParametersAreCheckedByTypeAndExistence) {
    AnimatorStateMachine machine(RobotController());
    EXPECT_EQ(machine.SetFloat(HashName("Attack"), 1.0f), AnimatorParameterResult::WrongType);
    EXPECT_EQ(machine.SetBool(HashName("Speed"), true), AnimatorParameterResult::WrongType);
    // Triggers and bools are distinct when set, although GetBool also reads a trigger, as other
    // tests here rely on.
    EXPECT_EQ(machine.SetTrigger(HashName("IsAttacking")), AnimatorParameterResult::WrongType);
    EXPECT_EQ(machine.SetInteger(HashName("Speed"), 1), AnimatorParameterResult::WrongType);
    EXPECT_EQ(machine.SetFloat(HashName("Jump"), 1.0f), AnimatorParameterResult::Missing);
    EXPECT_EQ(machine.ResetTrigger(HashName("Jump")), AnimatorParameterResult::Missing);
    // The refused SetBool and SetInteger above left the value at its default.
    EXPECT_EQ(machine.GetFloat(HashName("Speed")), 0.0f);
    // Reading with the wrong type gives an empty result rather than 0, so a caller can tell it
    // from a real zero.
    EXPECT_EQ(machine.GetFloat(HashName("Attack")), std::nullopt);
    EXPECT_EQ(machine.ParameterType(HashName("IsAttacking")), AnimatorParameterType::Bool);
}

TEST(AnimatorController, ValidationNamesWhatIsWrong) {
    struct Case {
        const char* Fault;
        std::function<void(AnimatorController&)> Break;
        const char* Message;
    };
    // Each entry pairs a change with a part of the message it must cause. Renaming Run to Idle
    // also leaves Idle's transition to Run without a target, but the duplicate id still has to be
    // in the message.
    const Case cases[] = {
        {"unknown destination",
         [](AnimatorController& c) { c.Layers[0].States[0].Transitions[0].Destination = "Fly"; },
         "layer 'Base', transition from 'Idle' to 'Fly': destination state does not exist"},
        {"unknown parameter",
         [](AnimatorController& c) { c.Layers[0].AnyStateTransitions[0].Conditions[0].Parameter = "Fire"; },
         "transition from any state to 'Shoot': condition on unknown parameter 'Fire'"},
        {"mode against type",
         [](AnimatorController& c) {
             c.Layers[0].States[1].Transitions[0].Conditions[0].Mode = AnimatorConditionMode::If;
         },
         "condition If does not fit the float parameter 'Speed'"},
        {"no condition nor exit time",
         [](AnimatorController& c) { c.Layers[0].States[2].Transitions[0].HasExitTime = false; },
         "transition from 'Shoot' to 'Idle': needs conditions or an exit time"},
        {"unknown default", [](AnimatorController& c) { c.Layers[0].DefaultState = "Sleep"; },
         "layer 'Base': default state 'Sleep' does not exist"},
        {"duplicate state", [](AnimatorController& c) { c.Layers[0].States[1].Name = "Idle"; },
         "states 'Idle' and 'Idle' have the same id"},
        {"duplicate parameter",
         [](AnimatorController& c) {
             // A different type does not make the name usable twice: parameters are told apart by
             // the id of their name alone.
             c.Parameters.push_back({"Speed", AnimatorParameterType::Int});
         },
         "parameters 'Speed' and 'Speed' have the same id"},
        {"no layers", [](AnimatorController& c) { c.Layers.clear(); }, "no layers"},
    };
    for (const Case& c : cases) {
        // A new controller for each case, so that the changes do not add up.
        AnimatorController controller = RobotController();
        c.Break(controller);
        try {
            AnimatorStateMachine machine(controller);
            // Reached only when the constructor did not throw; the failure is recorded and the
            // remaining cases still run.
            ADD_FAILURE() << c.Fault << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), HasSubstr("animator controller 'Robot'")) << c.Fault;
            EXPECT_THAT(e.what(), HasSubstr(c.Message)) << c.Fault;
        }
    }
}

TEST(AnimationClip, RefusesEventsOutsideItAndKeepsThemInTimeOrder) {
    EXPECT_THROW(AnimationClip("shoot", 0.5f, false, {{0.6f, "Attack"}}), std::invalid_argument);
    EXPECT_THROW(AnimationClip("shoot", -1.0f), std::invalid_argument);
    EXPECT_THROW(AnimationClip("shoot", 0.5f, false, {{0.1f, ""}}), std::invalid_argument);
    // B and C share 0.4 s, so this also checks that events at equal times keep the order they were
    // given in, while A at 0.1 s moves to the front.
    const AnimationClip clip("shoot", 0.5f, false, {{0.4f, "B"}, {0.1f, "A"}, {0.4f, "C"}});
    ASSERT_EQ(clip.Events().size(), 3u);
    EXPECT_EQ(clip.Events()[0].FunctionName, "A");
    EXPECT_EQ(clip.Events()[1].FunctionName, "B");
    EXPECT_EQ(clip.Events()[2].FunctionName, "C");
}

}  // namespace
}  // namespace Engine
