/*
 * Checks in which order an event calls its handlers, what happens when a handler changes the
 * subscriptions during a raise, and how tokens remove handlers. Each test builds its own event and
 * lets the handlers write into a captured list or counter, which is then compared as a whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

TEST(EventTest, CallsInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
    Engine::Event<int> event;
    std::vector<std::string> calls;
    auto a = [&](int v) { calls.push_back("a" + std::to_string(v)); };
    event.Subscribe(a);
    event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Subscribe(a);
    event.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Raise(1);
    // a, b, a, c: reversed or deduplicated calling gives another list.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1", "c1"}));
}

TEST(EventTest, ChangesDuringARaiseTakeEffectNextTime) {
    Engine::Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference. It gets its real token
    // from the second Subscribe, still before the first raise.
    Engine::EventToken second;
    event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(second);
        event.Subscribe([&] { calls.push_back("added"); });
    });
    second = event.Subscribe([&] { calls.push_back("second"); });

    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Raise();
    // The removed one is gone; the handler added during the first raise runs, and the first adds another.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, UnsubscribeRemovesOnlyThatSubscriptionAndCopiesStartEmpty) {
    Engine::Event<> event;
    int count = 0;
    auto token = event.Subscribe([&] { ++count; });
    event.Subscribe([&] { count += 10; });
    event.Unsubscribe(token);
    // Removing with a used token or a default one must change nothing: the remaining handler still
    // brings count to exactly 10.
    event.Unsubscribe(token);
    event.Unsubscribe({});
    event.Raise();
    EXPECT_EQ(count, 10);

    Engine::Event<> copy(event);
    EXPECT_EQ(copy.SubscriberCount(), 0u);
    Engine::Event<> empty;
    empty.Raise();
}

}  // namespace
