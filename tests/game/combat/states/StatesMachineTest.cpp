/*
 * Drives a machine of three states that write each call they get into one shared journal, and
 * compares the journal, so the calls and their order are both pinned down. A table covers
 * sequences of changes made from outside. The single tests cover changes made inside a running
 * Update, the time before the first change, a direct write of the current value and a value that
 * has no state. Tests that care only about later calls clear the journal first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/combat/states/IState.h"
#include "game/combat/states/StatesMachine.h"

namespace {

using Kelvadon::Game::Enemy::States::IState;
using Kelvadon::Game::Enemy::States::StatesMachine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The values follow the order in which TestMachine hands over its states, so Mode::Third (2)
// selects the third one. Reordering either side alone breaks the mapping.
enum class Mode { First = 0, Second = 1, Third = 2 };

// A state that writes what happens to it into a shared journal and can run a step inside its Update.
class JournalState : public IState {
public:
    JournalState(std::string name, std::vector<std::string>& journal)
        : _name(std::move(name)), _journal(journal) {}

    void EnterState() override { _journal.push_back("enter " + _name); }
    void ExitState() override { _journal.push_back("exit " + _name); }
    void Update() override {
        _journal.push_back("update " + _name);
        if (OnUpdate) {
            OnUpdate();
        }
        // Written after the step has returned, so its place in the journal shows that a change
        // made by the step did not cut this Update short.
        _journal.push_back("update " + _name + " goes on");
    }
    void FixedUpdate() override { _journal.push_back("fixed " + _name); }

    // May stay empty; Update then writes just its two lines.
    std::function<void()> OnUpdate;

private:
    std::string _name;
    std::vector<std::string>& _journal;
};

class TestMachine : public StatesMachine<Mode> {
public:
    // The body runs after the member initialisers, so the three states are already built when
    // their addresses are handed over.
    TestMachine() { SetStates({&first, &second, &third}); }
    void Tick() { UpdateCurrentState(); }
    void FixedTick() { FixedUpdateCurrentState(); }

    // Must stay above the states, which hold a reference to it: members are destroyed in reverse
    // order, so the journal outlives them.
    std::vector<std::string> journal;
    JournalState first{"first", journal};
    JournalState second{"second", journal};
    JournalState third{"third", journal};
};

struct RuleCase {
    // Becomes the suffix of the generated test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::vector<Mode> changes;
    std::vector<std::string> journal;
    Mode current;
};

class StatesMachineRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(StatesMachineRuleTest, ChangesFollowTheRule) {
    const RuleCase& rule = GetParam();
    TestMachine machine;
    for (Mode change : rule.changes) {
        machine.ChangeState(change);
    }
    EXPECT_EQ(machine.journal, rule.journal);
    EXPECT_EQ(machine.CurrentState(), rule.current);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, StatesMachineRuleTest,
    ::testing::Values(
        // CurrentState already reads the value 0 before any change; the first change still enters it.
        RuleCase{"FirstChangeToZeroEnters", {Mode::First}, {"enter first"}, Mode::First},
        RuleCase{"FirstChangeToAnotherEntersOnly", {Mode::Third}, {"enter third"}, Mode::Third},
        RuleCase{"ChangeExitsThenEnters",
                 {Mode::First, Mode::Second},
                 {"enter first", "exit first", "enter second"},
                 Mode::Second},
        RuleCase{"ChangeToTheCurrentStateDoesNothing",
                 {Mode::Second, Mode::Second, Mode::Second},
                 {"enter second"},
                 Mode::Second},
        RuleCase{"BackAndForth",
                 {Mode::First, Mode::Second, Mode::First},
                 {"enter first", "exit first", "enter second", "exit second", "enter first"},
                 Mode::First}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(StatesMachineTest, AChangeInsideUpdateHappensAtOnceAndTheUpdateGoesOn) {
    TestMachine machine;
    machine.ChangeState(Mode::First);
    machine.first.OnUpdate = [&] {
        machine.ChangeState(Mode::Second);
        // Within the call the new state is already current.
        machine.journal.push_back(machine.CurrentStateHandler() == &machine.second ? "second is current"
                                                                                   : "?");
    };
    // Drops the "enter first" of the setup, leaving only what the tick causes.
    machine.journal.clear();

    machine.Tick();
    EXPECT_THAT(machine.journal, ElementsAre("update first", "exit first", "enter second",
                                             "second is current", "update first goes on"));
    // The value has moved along with the handler, although the tick began in First.
    EXPECT_EQ(machine.CurrentState(), Mode::Second);

    // The next tick runs only the new state.
    machine.journal.clear();
    machine.Tick();
    machine.FixedTick();
    EXPECT_THAT(machine.journal, ElementsAre("update second", "update second goes on", "fixed second"));
}

TEST(StatesMachineTest, TwoChangesInsideOneUpdateBothHappen) {
    // As the player's Idle does with the joystick held and a target in reach: Idle -> Moving -> Attack.
    TestMachine machine;
    machine.ChangeState(Mode::First);
    // The second change leaves Second, not First, because the first change has already taken
    // effect when it runs. Hence "exit first" appears once and Second is both entered and left
    // within one tick, without an update of its own.
    machine.first.OnUpdate = [&] {
        machine.ChangeState(Mode::Second);
        machine.ChangeState(Mode::Third);
    };
    machine.journal.clear();
    machine.Tick();
    EXPECT_THAT(machine.journal, ElementsAre("update first", "exit first", "enter second", "exit second",
                                             "enter third", "update first goes on"));
    EXPECT_EQ(machine.CurrentState(), Mode::Third);
}

TEST(StatesMachineTest, NothingRunsBeforeTheFirstChange) {
    TestMachine machine;
    machine.Tick();
    machine.FixedTick();
    EXPECT_THAT(machine.journal, IsEmpty());
    // The null handler is what tells a fresh machine from one that is in First, since the value
    // reads Mode::First in both.
    EXPECT_EQ(machine.CurrentStateHandler(), nullptr);
    EXPECT_EQ(machine.CurrentState(), Mode::First);
}

TEST(StatesMachineTest, WritingCurrentStateEntersNothing) {
    TestMachine machine;
    machine.ChangeState(Mode::First);
    // Moves the value only. Value and handler now disagree, and the journal gets no line for it.
    machine.SetCurrentState(Mode::Second);
    EXPECT_EQ(machine.CurrentState(), Mode::Second);
    // The handler is still the first state, so a change to First now is a real change.
    machine.ChangeState(Mode::First);
    // Second appears nowhere. The change is judged against the value, which reads Second, while
    // the exit goes to the handler, which is still the first state; so First is left and entered
    // again.
    EXPECT_THAT(machine.journal, ElementsAre("enter first", "exit first", "enter first"));
}

TEST(StatesMachineTest, AValueWithoutAStateIsRefusedAndChangesNothing) {
    TestMachine machine;
    machine.ChangeState(Mode::Second);
    // 7 is beyond the three states 0 to 2. The lookup must fail before the old state is left,
    // otherwise "exit second" would show in the journal below.
    EXPECT_THROW(machine.ChangeState(static_cast<Mode>(7)), std::out_of_range);
    EXPECT_EQ(machine.CurrentState(), Mode::Second);
    EXPECT_EQ(machine.CurrentStateHandler(), &machine.second);
    EXPECT_THAT(machine.journal, ElementsAre("enter second"));
}

}  // namespace
