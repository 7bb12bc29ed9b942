// The two win conditions over their registries: met when the last member leaves, and only once per
// attempt, however often the count returns to zero afterwards.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/play/level/CollectAllUnitsCondition.h"
#include "game/play/level/KillAllWinCondition.h"

namespace {

using Kelvadon::Game::Enemy::EnemyRegistry;
using Kelvadon::Game::Enemy::IEnemy;
using Kelvadon::Game::Level::ILevelWinCondition;
using Kelvadon::Game::Level::WinConditions::CollectAllUnitsCondition;
using Kelvadon::Game::Level::WinConditions::KillAllWinCondition;
using Kelvadon::Game::Units::UnitFacade;
using Kelvadon::Game::Units::UnitRegistry;

// One condition over its registry, with members to add and remove by number (stand-in pointers: the
// registries hold references only and never look at their members).
struct Case {
    std::string Name;
    std::function<std::unique_ptr<ILevelWinCondition>()> Make;
    std::function<void(int)> Add;
    std::function<void(int)> Remove;
    std::function<void()> Initialize;
    std::function<void()> Dispose;
};

// Hides the condition and registry types behind std::function, so one test body drives both pairs.
// The closures share ownership of the registry, which therefore lives as long as the Case, and the
// tests declare the Case before the condition, so the condition is destroyed first.
template <class TCondition, class TRegistry, class TMember>
Case MakeCase(std::string name, std::shared_ptr<TRegistry> registry) {
    // A shared slot for the condition's raw pointer, null until Make has run. Initialize and
    // Dispose dereference it, so they may be called only after Make and while the condition it
    // returned is still alive.
    auto condition = std::make_shared<TCondition*>(nullptr);
    auto member = [](int i) {
        // The same number gives the same address, so Remove(1) takes out what Add(1) put in: 1
        // becomes 0x1010 and 2 becomes 0x1020.
        return reinterpret_cast<TMember*>(static_cast<std::uintptr_t>(0x1000 + 16 * i));
    };
    Case c;
    c.Name = std::move(name);
    c.Make = [registry, condition]() -> std::unique_ptr<ILevelWinCondition> {
        auto made = std::make_unique<TCondition>(*registry);
        *condition = made.get();
        return made;
    };
    c.Add = [registry, member](int i) { registry->Add(member(i)); };
    c.Remove = [registry, member](int i) { registry->Remove(member(i)); };
    c.Initialize = [condition] { (*condition)->Initialize(); };
    c.Dispose = [condition] { (*condition)->Dispose(); };
    return c;
}

class WinConditionsTest : public ::testing::TestWithParam<int> {
protected:
    // Parameter 0 picks the kill condition and any other value the collect condition. Each call
    // makes a new registry, so no members carry over between tests.
    Case Make() {
        if (GetParam() == 0) {
            return MakeCase<KillAllWinCondition, EnemyRegistry, IEnemy>("KillAll",
                                                                        std::make_shared<EnemyRegistry>());
        }
        return MakeCase<CollectAllUnitsCondition, UnitRegistry, UnitFacade>("CollectAll",
                                                                            std::make_shared<UnitRegistry>());
    }
};

TEST_P(WinConditionsTest, TheLastMemberLeavingMeetsItOnceAndLaterZerosDoNot) {
    Case c = Make();
    auto condition = c.Make();
    int met = 0;
    // Subscribed ahead of Initialize, so a condition met too early would be counted as well.
    condition->WinConditionMet().SubscribeForever([&] { ++met; });
    c.Initialize();

    c.Add(1);
    c.Add(2);
    EXPECT_EQ(met, 0) << c.Name << ": an addition never meets it";
    c.Remove(1);
    EXPECT_EQ(met, 0) << c.Name << ": one is left";
    c.Remove(2);
    EXPECT_EQ(met, 1) << c.Name << ": the last one left";

    // A late hostile or a newly spawned unit, gone again: the level was cleared already.
    c.Add(3);
    c.Remove(3);
    c.Add(4);
    c.Remove(4);
    // The count has been back at zero three times by now; without the once-only rule met would be
    // 3.
    EXPECT_EQ(met, 1) << c.Name << ": met once per attempt";
    c.Dispose();
}

TEST_P(WinConditionsTest, NothingBeforeInitialiseNothingAfterDisposeAndAnUnknownRemovalChangesNothing) {
    Case c = Make();
    auto condition = c.Make();
    int met = 0;
    condition->WinConditionMet().SubscribeForever([&] { ++met; });

    // The count goes up to one and back to zero while the test's handler is attached but the
    // condition is not yet initialised.
    c.Add(1);
    c.Remove(1);
    EXPECT_EQ(met, 0) << c.Name << ": not subscribed before the context initialises";

    c.Initialize();
    // Member 7 was never added and the registry is empty, so its count is zero before and after
    // this call.
    c.Remove(7);
    EXPECT_EQ(met, 0) << c.Name
                      << ": removing an absent member raises no change, so an empty level is never won";

    c.Dispose();
    // The same add and remove would meet an initialised condition, so a count of 0 shows that
    // Dispose cut it off from the registry.
    c.Add(1);
    c.Remove(1);
    EXPECT_EQ(met, 0) << c.Name << ": unsubscribed when the level's context ends";
}

INSTANTIATE_TEST_SUITE_P(BothConditions, WinConditionsTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Names the two runs by condition instead of by index; the mapping
                             // has to agree with the one in Make.
                             return info.param == 0 ? std::string("KillAll") : std::string("CollectAll");
                         });

}  // namespace
