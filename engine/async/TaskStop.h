#pragma once

#include <concepts>
#include <coroutine>

#include "engine/core/Lifespan.h"

namespace Engine::Detail {

// The part of a task's promise through which the lifespan it took (OwnedBy) stops it. The engine's awaiters
// (waits, tasks, operations) tell it where the task waits, so that a stop can take that wait back before the
// task's frame is destroyed: nothing after the wait runs, and nothing the task waited for resumes it. A task
// that is running when its lifespan ends stops at its next wait.
struct TaskStop final : LifespanLink {
    using Withdrawal = void (*)(void* awaiter);

    TaskStop() : LifespanLink(&TaskStop::Ended) {}

    std::coroutine_handle<> Frame;
    bool Executing = true;
    bool StopRequested = false;
    Withdrawal Withdraw = nullptr;
    void* Awaiter = nullptr;

    void Suspended(Withdrawal withdraw, void* awaiter) {
        Executing = false;
        Withdraw = withdraw;
        Awaiter = awaiter;
    }
    void Resumed() {
        Executing = true;
        Withdraw = nullptr;
        Awaiter = nullptr;
    }

    static void Ended(LifespanLink& link) {
        auto& stop = static_cast<TaskStop&>(link);
        if (stop.Executing) {
            stop.StopRequested = true;
            return;
        }
        if (stop.Withdraw != nullptr) {
            stop.Withdraw(stop.Awaiter);
        }
        // The frame holds this record: nothing of it is touched after.
        stop.Frame.destroy();
    }
};

template <class Promise>
concept StoppablePromise = requires(Promise& promise) {
    { promise.Stop } -> std::same_as<TaskStop&>;
};

// Called by an awaiter at suspension: the stop record of a task promise, or null for other coroutines. When
// the task must stop here, its frame is destroyed and `stopped` set: the awaiter then returns at once.
template <class Promise>
TaskStop* StopRecordOf(std::coroutine_handle<Promise> handle, bool& stopped) {
    stopped = false;
    if constexpr (StoppablePromise<Promise>) {
        TaskStop& stop = handle.promise().Stop;
        if (stop.StopRequested) {
            stopped = true;
            handle.destroy();
            return nullptr;
        }
        return &stop;
    } else {
        return nullptr;
    }
}

}  // namespace Engine::Detail
