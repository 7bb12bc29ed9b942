/*
 * Raises events whose handlers append to a list or add to a counter, then compares the result with
 * the exact calls expected. Handlers given to SubscribeForever need no owner, while those given to
 * Subscribe end with the Subscription object that the call returns. The tests build their own
 * events, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace {

TEST(EventTest, CallsInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
    Engine::Event<int> event;
    std::vector<std::string> calls;
    auto a = [&](int v) { calls.push_back("a" + std::to_string(v)); };
    event.SubscribeForever(a);
    event.SubscribeForever([&](int v) { calls.push_back("b" + std::to_string(v)); });
    Engine::Subscription again = event.Subscribe(a);
    event.SubscribeForever([&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Raise(1);
    // a, b, a, c: reversed or deduplicated calling gives another list.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1", "c1"}));
}

TEST(EventTest, ChangesDuringARaiseTakeEffectNextTime) {
    Engine::Event<> event;
    std::vector<std::string> calls;
    Engine::Subscription second;
    Engine::Subscription added;
    event.SubscribeForever([&] {
        calls.push_back("first");
        // Ends a handler that the running raise has not reached yet, which still gets this call:
        // "second" is in the first list and missing from the second.
        second.Reset();
        added = event.Subscribe([&] { calls.push_back("added"); });
    });
    second = event.Subscribe([&] { calls.push_back("second"); });

    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Raise();
    // The ended one is gone; the handler added during the first raise runs (and the first raise's
    // replacement, assigned over it, is ended in turn).
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, ASubscriptionEndsWhenDestroyedResetOrAssignedOverAndOnlyItself) {
    Engine::Event<> event;
    int count = 0;
    {
        // The handlers add 1, 10, 100 and 1000, so the digits of the total tell which ones ran:
        // 1001 is one call of this one and one of the moved one.
        Engine::Subscription scoped = event.Subscribe([&] { count += 1; });
        event.Raise();
    }
    Engine::Subscription reset = event.Subscribe([&] { count += 10; });
    reset.Reset();
    reset.Reset();
    Engine::Subscription replaced = event.Subscribe([&] { count += 100; });
    replaced = event.Subscribe([&] { count += 1000; });
    Engine::Subscription moved = std::move(replaced);
    EXPECT_FALSE(replaced);
    replaced.Reset();  // a moved-from subscription ends nothing
    EXPECT_TRUE(moved);
    event.Raise();
    EXPECT_EQ(count, 1 + 1000);
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(EventTest, ASubscriptionThatOutlivesItsEventEndsNothing) {
    Engine::Subscription outliving;
    {
        Engine::Event<> event;
        outliving = event.Subscribe([] {});
    }
    // The event is already destroyed here, so ending the subscription must not depend on it.
    outliving.Reset();
    EXPECT_FALSE(outliving);
}

TEST(EventTest, CopiesStartEmpty) {
    Engine::Event<> event;
    int count = 0;
    event.SubscribeForever([&] { count += 10; });
    Engine::Event<> copy(event);
    EXPECT_EQ(copy.SubscriberCount(), 0u);
    copy.Raise();
    EXPECT_EQ(count, 0);
    Engine::Event<> empty;
    empty.Raise();
}

}  // namespace
