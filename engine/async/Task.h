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
        bool await_ready() {
            Shared->Observed = true;
            return Shared->Done;
        }
        void await_suspend(std::coroutine_handle<> handle) {
            if (Shared->Continuation) {
                throw std::logic_error("a task can be awaited by one waiter at a time");
            }
            Shared->Continuation = handle;
        }
        T await_resume() { return TakeResult(*Shared); }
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

// Awaiting an engine operation (scene load, asset load...) resumes in the update phase after it completes and
// gives the operation back; a failed operation rethrows its failure.
template <class Op>
requires std::derived_from<Op, AsyncOperation>
auto operator co_await(std::shared_ptr<Op> operation) {
    struct Awaiter {
        std::shared_ptr<Op> Operation;
        bool Cancelled = false;
        bool await_ready() const { return Operation->IsDone(); }
        void await_suspend(std::coroutine_handle<> handle) {
            AsyncOperation* raw = Operation.get();
            TaskScheduler::Of(Runtime::RequireCurrent())
                .Enqueue(TaskScheduler::Lane::Tasks, WaitUntil([raw] { return raw->IsDone(); }), handle,
                         &Cancelled);
        }
        std::shared_ptr<Op> await_resume() {
            if (Operation->Failure()) {
                std::rethrow_exception(Operation->Failure());
            }
            return Operation;
        }
    };
    return Awaiter{std::move(operation)};
}

}  // namespace Engine
