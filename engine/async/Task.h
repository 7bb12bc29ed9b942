#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/BlockPool.h"
#include "engine/async/Cancellation.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/Wait.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Runtime.h"

namespace Engine {

template <class T = void>
class Task;

namespace Detail {

struct TaskStateBase {
    bool Done = false;
    bool Observed = false;    // somebody awaits (or awaited) the task
    bool HandleAlive = true;  // the Task object still exists
    bool Canceled = false;    // Error is an OperationCanceledError
    std::exception_ptr Error;
    std::coroutine_handle<> Continuation;
    Runtime* Owner = nullptr;

    bool IsCanceled() const;
    // Writes the failure of a task nobody awaits as one error line; cancellations stay quiet.
    void ReportUnobserved() const;
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> Value;
};

template <>
struct TaskState<void> : TaskStateBase {};

// The shared state of a task, from the runtime's task pool.
template <class T>
std::shared_ptr<TaskState<T>> MakeTaskState() {
    return std::allocate_shared<TaskState<T>>(BlockAllocator<TaskState<T>>());
}

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> State = MakeTaskState<T>();
    // Attached to the lifespan the task took (OwnedBy), if any.
    TaskStop Stop;

    // The coroutine frame comes from the runtime's task pool too.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* frame) noexcept { BlockPool::Deallocate(frame); }

    TaskPromiseBase() { State->Owner = Runtime::Current(); }
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    ~TaskPromiseBase() {
        if (!State->Done) {
            // The coroutine was destroyed while suspended (its runtime ended): whoever awaited it is
            // abandoned too.
            if (auto continuation = std::exchange(State->Continuation, nullptr)) {
                continuation.destroy();
            }
        }
    }

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) noexcept {
            std::shared_ptr<TaskState<T>> state = handle.promise().State;
            state->Done = true;
            std::coroutine_handle<> continuation = std::exchange(state->Continuation, nullptr);
            handle.destroy();
            if (continuation) {
                return continuation;
            }
            if (state->Error && !state->Observed && !state->HandleAlive) {
                state->ReportUnobserved();
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept {
        State->Error = std::current_exception();
        try {
            throw;
        } catch (const OperationCanceledError&) {
            State->Canceled = true;
        } catch (...) {
        }
    }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    template <class U>
    requires std::convertible_to<U&&, T>
    void return_value(U&& value) { this->State->Value.emplace(std::forward<U>(value)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    void return_void() {}
};

}  // namespace Detail

// An awaitable coroutine task. It starts at once and runs synchronously up to its first suspension; waits
// resume it in the update phase of the frame loop. A failure reaches whoever awaits it; a failed task nobody
// awaits writes one error line with the failure's text (a cancelled one stays quiet). Dropping the Task
// object does not stop the coroutine.
// A coroutine lambda refers to its closure while it is suspended: keep the lambda in a variable that outlives
// the task (`auto body = [&]() -> Task<> {...}; auto task = body();`), never call a temporary closure.
// Under g++ 12, closures and brace-initialised temporaries written inside a co_await expression are destroyed
// twice: name them first when they own anything (see WaitUntil).
template <class T>
class [[nodiscard]] Task {
public:
    struct promise_type : Detail::TaskPromise<T> {
        Task get_return_object() { return Task(this->State); }
    };

    Task() = default;
    Task(Task&& other) noexcept : _state(std::move(other._state)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            _state = std::move(other._state);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool IsValid() const { return _state != nullptr; }
    bool IsCompleted() const { return _state && _state->Done; }
    bool IsFaulted() const { return IsCompleted() && _state->Error && !_state->IsCanceled(); }
    bool IsCanceled() const { return IsCompleted() && _state->IsCanceled(); }

    // The result of a completed task; rethrows its failure.
    T Result() {
        if (!IsCompleted()) {
            throw std::logic_error("the task has not completed");
        }
        _state->Observed = true;
        return TakeResult(*_state);
    }

    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) {
        auto state = MakeCompletedState();
        state->Value.emplace(std::move(value));
        return Task(std::move(state));
    }

    static Task CompletedTask() requires std::is_void_v<T> { return Task(MakeCompletedState()); }

    // Lets go of the task on purpose: nobody will await it, and a failure is still logged, once.
    void Forget() { Release(); }

    auto operator co_await() && { return Awaiter{_state}; }
    auto operator co_await() & { return Awaiter{_state}; }

private:
    using State = Detail::TaskState<T>;

    struct Awaiter {
        std::shared_ptr<State> Shared;
        Detail::TaskStop* Stop = nullptr;

        bool await_ready() {
            Shared->Observed = true;
            return Shared->Done;
        }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> handle) {
            if (Shared->Continuation) {
                throw std::logic_error("a task can be awaited by one waiter at a time");
            }
            bool stopped = false;
            Detail::TaskStop* stop = Detail::StopRecordOf(handle, stopped);
            if (stopped) {
                return;
            }
            Shared->Continuation = handle;
            if (stop != nullptr) {
                Stop = stop;
                stop->Suspended(&Awaiter::Withdraw, this);
            }
        }
        T await_resume() {
            if (Stop != nullptr) {
                Stop->Resumed();
            }
            return TakeResult(*Shared);
        }
        static void Withdraw(void* awaiter) {
            static_cast<Awaiter*>(awaiter)->Shared->Continuation = nullptr;
        }
    };

    static T TakeResult(State& state) {
        if (state.Error) {
            std::rethrow_exception(state.Error);
        }
        if constexpr (!std::is_void_v<T>) {
            return std::move(*state.Value);
        }
    }

    static std::shared_ptr<State> MakeCompletedState() {
        auto state = Detail::MakeTaskState<T>();
        state->Done = true;
        return state;
    }

    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    void Release() {
        if (!_state) {
            return;
        }
        _state->HandleAlive = false;
        if (_state->Done && _state->Error && !_state->Observed) {
            _state->ReportUnobserved();
        }
        _state.reset();
    }

    std::shared_ptr<State> _state;
};

namespace Detail {
template <class Op>
struct OperationAwaiter {
    std::shared_ptr<Op> Operation;
    bool Cancelled = false;
    std::uint64_t WaitId = 0;
    TaskScheduler* Scheduler = nullptr;
    Detail::TaskStop* Stop = nullptr;

    bool await_ready() const { return Operation->IsDone(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        bool stopped = false;
        Detail::TaskStop* stop = Detail::StopRecordOf(handle, stopped);
        if (stopped) {
            return;
        }
        AsyncOperation* raw = Operation.get();
        Scheduler = &TaskScheduler::Of(Runtime::RequireCurrent());
        WaitId = Scheduler->Enqueue(TaskScheduler::Lane::Tasks, WaitUntil([raw] { return raw->IsDone(); }),
                                    handle, &Cancelled);
        if (stop != nullptr) {
            Stop = stop;
            stop->Suspended(&OperationAwaiter::Withdraw, this);
        }
    }
    std::shared_ptr<Op> await_resume() {
        if (Stop != nullptr) {
            Stop->Resumed();
        }
        if (Operation->Failure()) {
            std::rethrow_exception(Operation->Failure());
        }
        return Operation;
    }
    static void Withdraw(void* awaiter) {
        auto& self = *static_cast<OperationAwaiter*>(awaiter);
        self.Scheduler->Remove(self.WaitId);
    }
};
}  // namespace Detail

// Awaiting an engine operation (scene load, asset load...) resumes in the update phase after it completes and
// gives the operation back; a failed operation rethrows its failure.
template <class Op>
requires std::derived_from<Op, AsyncOperation>
auto operator co_await(std::shared_ptr<Op> operation) {
    return Detail::OperationAwaiter<Op>{std::move(operation)};
}

// Ties the task that awaits it to `lifespan`: when the lifespan ends, the task stops where it waits (the wait
// is taken back, its frame destroyed, nothing after the wait runs) and whoever awaits the task is abandoned
// with it. A task that is running at that moment stops at its next wait; one that took an ended lifespan
// stops here. Await it first in a task of an owner that may go while the task waits:
//
//     Engine::Task<> GameHandler::LevelFinishedAsync() {
//         co_await Engine::OwnedBy(GetLifespan());
//         co_await Engine::Delay(...);  // never resumes once the handler is gone
//
// The engine's awaitables (waits, tasks, operations) take a stopped task's wait back; a task owned by a
// lifespan awaits only those.
struct OwnedBy {
    explicit OwnedBy(const Lifespan& lifespan) : Owner(lifespan.Ref()) {}
    explicit OwnedBy(LifespanRef lifespan) : Owner(lifespan) {}

    LifespanRef Owner;

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> handle) {
        static_assert(Detail::StoppablePromise<Promise>, "OwnedBy is awaited in an Engine::Task");
        Detail::TaskStop& stop = handle.promise().Stop;
        stop.Frame = handle;
        if (Owner.Attach(stop)) {
            return false;  // goes on at once
        }
        handle.destroy();
        return true;
    }
    void await_resume() const noexcept {}
};

}  // namespace Engine
