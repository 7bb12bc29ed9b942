/*
 * Checks a registry of raw Item pointers through adding and removing, its three events and its
 * iterable view. The fixture subscribes to the events and writes them into a journal together with
 * the count read at that moment, so a test can compare members, order and notifications after a
 * step. Adding a present item or removing an absent one is silent, a change stands even when a
 * handler throws, and a walk fails when the members change under it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/foundation/Registry.h"

namespace {

struct Item {
    std::string Name;
};

// A kind that fixes T, as the game's registries do.
class ItemRegistry : public Kelvadon::Utils::Registry<Item*> {};

// Gives the names in iteration order, so a comparison checks the order as well and a mismatch
// prints readable text instead of addresses.
std::vector<std::string> Names(const ItemRegistry& registry) {
    std::vector<std::string> names;
    for (Item* item : registry.Obj()) {
        names.push_back(item->Name);
    }
    return names;
}

class RegistryTest : public ::testing::Test {
protected:
    RegistryTest() {
        // The handler asks the registry for its count at the moment of the call: "added A count 1"
        // can only be written if A is already in when Added is raised.
        registry.Added.SubscribeForever([this](Item* item) {
            journal.push_back("added " + item->Name + " count " + std::to_string(registry.Count()));
        });
        registry.Removed.SubscribeForever([this](Item* item) {
            journal.push_back("removed " + item->Name + " count " + std::to_string(registry.Count()));
        });
        registry.CountChanged.SubscribeForever(
            [this] { journal.push_back("count " + std::to_string(registry.Count())); });
    }

    Item a{"A"}, b{"B"}, c{"C"};
    ItemRegistry registry;
    std::vector<std::string> journal;
};

TEST_F(RegistryTest, KeepsRegistrationOrderAndRaisesTheEventsAfterTheChange) {
    struct Step {
        const char* Operation;
        Item* Target;
        std::vector<std::string> Members;
        std::vector<std::string> Events;
    };
    // All rows run on one registry, so a row starts from the members the row before it left. A
    // removed item loses its place: B leaves A, B, C and comes back as A, C, B.
    const std::vector<Step> steps = {
        {"add", &a, {"A"}, {"added A count 1", "count 1"}},
        {"add", &b, {"A", "B"}, {"added B count 2", "count 2"}},
        {"add", &a, {"A", "B"}, {}},  // present already: nothing happens
        {"add", &c, {"A", "B", "C"}, {"added C count 3", "count 3"}},
        {"remove", &b, {"A", "C"}, {"removed B count 2", "count 2"}},
        {"remove", &b, {"A", "C"}, {}},  // absent: nothing happens
        {"add", &b, {"A", "C", "B"}, {"added B count 3", "count 3"}},
        {"remove", &a, {"C", "B"}, {"removed A count 2", "count 2"}},
        {"add", &a, {"C", "B", "A"}, {"added A count 3", "count 3"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.Operation) + " " + step.Target->Name);
        // Without this, events of earlier rows would stay in the journal and the rows that expect
        // none would fail.
        journal.clear();
        if (std::string(step.Operation) == "add") {
            registry.Add(step.Target);
        } else {
            registry.Remove(step.Target);
        }
        EXPECT_EQ(Names(registry), step.Members);
        EXPECT_EQ(registry.Count(), static_cast<int>(step.Members.size()));
        EXPECT_EQ(journal, step.Events);
    }
}

TEST_F(RegistryTest, RemovingFromAnEmptyRegistryRaisesNothing) {
    registry.Remove(&a);
    EXPECT_EQ(registry.Count(), 0);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(registry.Obj().empty());
}

TEST_F(RegistryTest, AFailingHandlerStopsTheNotificationButTheChangeStands) {
    ItemRegistry failing;
    std::vector<std::string> calls;
    // The exception leaves Add before the second Added handler and CountChanged get their turn,
    // hence one entry in calls although the count is 1.
    failing.Added.SubscribeForever([&](Item*) {
        calls.push_back("first");
        throw std::runtime_error("handler failed");
    });
    failing.Added.SubscribeForever([&](Item*) { calls.push_back("second"); });
    failing.CountChanged.SubscribeForever([&] { calls.push_back("count"); });

    EXPECT_THROW(failing.Add(&a), std::runtime_error);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_EQ(failing.Count(), 1);

    ItemRegistry failingRemove;
    failingRemove.Add(&a);
    failingRemove.Removed.SubscribeForever([](Item*) { throw std::runtime_error("handler failed"); });
    bool countChanged = false;
    failingRemove.CountChanged.SubscribeForever([&] { countChanged = true; });
    EXPECT_THROW(failingRemove.Remove(&a), std::runtime_error);
    EXPECT_FALSE(countChanged);
    EXPECT_EQ(failingRemove.Count(), 0);
}

TEST_F(RegistryTest, ObjIsALiveViewAndAChangeDuringAWalkFailsTheWalk) {
    auto view = registry.Obj();
    registry.Add(&a);
    registry.Add(&b);
    EXPECT_EQ(view.size(), 2u);  // not a copy: it sees later additions

    EXPECT_THROW(
        {
            for (Item* item : registry.Obj()) {
                if (item == &a) {
                    registry.Add(&c);
                }
            }
        },
        std::logic_error);
    EXPECT_THROW(
        {
            for (Item* item : registry.Obj()) {
                registry.Remove(item);
            }
        },
        std::logic_error);
    // Both failed walks left their change behind: the first turned A, B into A, B, C, and the
    // second took out A before it ended.
    EXPECT_EQ(Names(registry), (std::vector<std::string>{"B", "C"}));

    // A no-op change does not disturb a walk.
    std::vector<std::string> walked;
    // The members are B and C here, so adding the current item and removing A both change nothing.
    for (Item* item : registry.Obj()) {
        registry.Add(item);
        registry.Remove(&a);
        walked.push_back(item->Name);
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"B", "C"}));
}

}  // namespace
