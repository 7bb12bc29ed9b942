#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/async/Wait.h"
#include "engine/core/Runtime.h"

namespace Engine {

// Resumes waiting tasks and frame routines of one runtime in their frame phases.
class TaskScheduler {
public:
    enum class Lane { Tasks, Routines, EndOfFrame };

    explicit TaskScheduler(Runtime& runtime);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    static TaskScheduler& Of(Runtime& runtime);

    // Registers `handle` to resume when the request is met (or cancelled: then *cancelled is set first).
    std::uint64_t Enqueue(Lane lane, WaitRequest request, std::coroutine_handle<> handle, bool* cancelled);
    // Forgets a registered wait without resuming it.
    void Remove(std::uint64_t waitId);
    std::size_t PendingCount() const;

private:
    struct Waiter {
        std::uint64_t Id;
        WaitRequest Request;
        double Start;
        std::int64_t Frame;
        std::coroutine_handle<> Handle;
        bool* Cancelled;
    };

    void Poll(Lane lane);
    bool IsMet(const Waiter& waiter) const;

    Runtime& _runtime;
    std::vector<std::unique_ptr<Waiter>> _lanes[3];
    // Waiters that have resumed, kept for the next waits so that a steady stream of waits allocates nothing.
    std::vector<std::unique_ptr<Waiter>> _spare;
    std::uint64_t _lastId = 0;
    HookToken _hooks[3];
};

}  // namespace Engine
