#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/async/Cancellation.h"
#include "engine/async/TaskStop.h"

namespace Engine {

class TaskScheduler;

enum class WaitKind { ScaledDelay, RealtimeDelay, Until, NextFrame, EndOfFrame };

// What a task or a frame routine waits for. Awaited in a task it resumes in the update phase
// (FramePhase::TaskContinuations); awaited in a frame routine it resumes with the routines
// (FramePhase::RoutineResumption), or at the end of the frame for WaitForEndOfFrame.
struct WaitRequest {
    WaitKind Kind = WaitKind::NextFrame;
    double Seconds = 0.0;
    std::function<bool()> Predicate;
    CancellationToken Token;

    struct TaskAwaiter;
    TaskAwaiter operator co_await() &&;
};

// Milliseconds of scaled game time; a negative length throws std::invalid_argument. A zero delay resumes in
// the next update phase.
WaitRequest Delay(int milliseconds, CancellationToken token = {});
// Milliseconds of real (unscaled) time.
WaitRequest DelayRealtime(int milliseconds, CancellationToken token = {});
// Tests the condition once per frame, first in the next update phase; resumes at the first true test.
//
// g++ 12 destroys lambda closures and brace-initialised temporaries that appear inside a co_await expression
// twice. A closure that owns something (captures a shared_ptr, a string...) must therefore be named before
// it is awaited; closures that capture only references and plain values are safe. The overload below refuses
// owning temporaries at compile time.
WaitRequest WaitUntilCondition(std::function<bool()> condition, CancellationToken token = {});

template <class F>
WaitRequest WaitUntil(F&& condition, CancellationToken token = {}) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "name a condition that owns its captures before awaiting it (g++ 12 destroys such "
                  "temporaries of a co_await expression twice)");
    return WaitUntilCondition(std::function<bool()>(std::forward<F>(condition)), std::move(token));
}
// Resumes in the next frame.
WaitRequest NextFrame(CancellationToken token = {});

// Frame-routine forms.
WaitRequest WaitForSeconds(float seconds);
WaitRequest WaitForSecondsRealtime(float seconds);
WaitRequest WaitForEndOfFrame();

struct WaitRequest::TaskAwaiter {
    WaitRequest Request;
    bool Cancelled = false;
    std::uint64_t WaitId = 0;
    TaskScheduler* Scheduler = nullptr;
    Detail::TaskStop* Stop = nullptr;

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        bool stopped = false;
        Detail::TaskStop* stop = Detail::StopRecordOf(handle, stopped);
        if (stopped) {
            return;
        }
        Enqueue(handle);
        if (stop != nullptr) {
            Stop = stop;
            stop->Suspended(&TaskAwaiter::Withdraw, this);
        }
    }
    void await_resume() const {
        if (Stop != nullptr) {
            Stop->Resumed();
        }
        if (Cancelled) {
            throw OperationCanceledError();
        }
    }

private:
    void Enqueue(std::coroutine_handle<> handle);
    // Takes the registered wait back from the scheduler (the task stops).
    static void Withdraw(void* awaiter);
};

inline WaitRequest::TaskAwaiter WaitRequest::operator co_await() && {
    return TaskAwaiter{std::move(*this)};
}

}  // namespace Engine
