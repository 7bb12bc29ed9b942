/*
 * Keeps suspended coroutines in three lanes and resumes each one from a frame hook once its wait
 * is met or cancelled. Awaiters call Enqueue, which notes the starting time and frame; the hook of
 * the lane then runs Poll, which tests the waits with IsMet. A waiter with a null handle is
 * finished or withdrawn, and Poll moves such nodes to a spare list that Enqueue draws from. The
 * functions at the end build the requests and connect a task's awaiter to the scheduler.
 */
#include "engine/async/TaskScheduler.h"

#include <stdexcept>

namespace Engine {

namespace {
// Frame times are single-precision steps summed in double precision; a wait counts as met within a
// microsecond.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

TaskScheduler::TaskScheduler(Runtime& runtime) : _runtime(runtime) {
    _hooks[0] = runtime.AddHook(FramePhase::TaskContinuations, [this] { Poll(Lane::Tasks); });
    _hooks[1] = runtime.AddHook(FramePhase::RoutineResumption, [this] { Poll(Lane::Routines); });
    _hooks[2] = runtime.AddHook(
        FramePhase::EndOfFrame, [this] { Poll(Lane::EndOfFrame); }, -1000);
}

TaskScheduler::~TaskScheduler() {
    // The hooks capture this object, so they go before the lanes are torn down.
    for (auto& hook : _hooks) {
        _runtime.RemoveHook(hook);
    }
    // Waits that never completed: their coroutines are abandoned.
    for (auto& lane : _lanes) {
        auto waiters = std::move(lane);
        lane.clear();
        for (auto& waiter : waiters) {
            if (waiter && waiter->Handle) {
                waiter->Handle.destroy();
            }
        }
    }
}

TaskScheduler& TaskScheduler::Of(Runtime& runtime) {
    return runtime.Services().GetOrCreate<TaskScheduler>(runtime);
}

std::uint64_t TaskScheduler::Enqueue(Lane lane, WaitRequest request, std::coroutine_handle<> handle,
                                     bool* cancelled) {
    // The start must be read from the same clock that IsMet compares with, or the elapsed time
    // would be meaningless.
    const bool realtime = request.Kind == WaitKind::RealtimeDelay;
    const Time& time = _runtime.GetTime();
    Waiter fields{++_lastId,
                  std::move(request),
                  realtime ? time.UnscaledTime() : time.TimeSinceStart(),
                  time.FrameCount(),
                  handle,
                  cancelled};
    std::unique_ptr<Waiter> waiter;
    if (_spare.empty()) {
        waiter = std::make_unique<Waiter>(std::move(fields));
    } else {
        waiter = std::move(_spare.back());
        _spare.pop_back();
        *waiter = std::move(fields);
    }
    const std::uint64_t id = waiter->Id;
    _lanes[static_cast<int>(lane)].push_back(std::move(waiter));
    return id;
}

void TaskScheduler::Remove(std::uint64_t waitId) {
    for (auto& lane : _lanes) {
        for (auto& waiter : lane) {
            if (waiter && waiter->Id == waitId) {
                // Only the handle is cleared: Poll may be walking this lane, so the node stays
                // until the lane is next compacted.
                waiter->Handle = nullptr;
            }
        }
    }
}

std::size_t TaskScheduler::PendingCount() const {
    std::size_t count = 0;
    for (const auto& lane : _lanes) {
        for (const auto& waiter : lane) {
            count += (waiter && waiter->Handle) ? 1 : 0;
        }
    }
    return count;
}

bool TaskScheduler::IsMet(const Waiter& waiter) const {
    const Time& time = _runtime.GetTime();
    switch (waiter.Request.Kind) {
        case WaitKind::ScaledDelay:
            // A 0.5 second wait is met from 0.499999 seconds on, so a rounding error in the sum
            // does not cost another frame.
            return time.TimeSinceStart() - waiter.Start >= waiter.Request.Seconds - kTimeTolerance;
        case WaitKind::RealtimeDelay:
            return time.UnscaledTime() - waiter.Start >= waiter.Request.Seconds - kTimeTolerance;
        case WaitKind::Until:
            // An empty condition counts as met, as calling an empty std::function would throw.
            return waiter.Request.Predicate ? waiter.Request.Predicate() : true;
        case WaitKind::NextFrame:
            // Strictly greater: a wait registered in frame 10 is not met before frame 11, however
            // often the lane is polled.
            return time.FrameCount() > waiter.Frame;
        case WaitKind::EndOfFrame:
            return true;
    }
    return true;
}

void TaskScheduler::Poll(Lane lane) {
    auto& list = _lanes[static_cast<int>(lane)];
    // Waits registered while this lane is polled are appended and belong to its next poll.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Resumed coroutines may append to the list and make it reallocate; the node behind the
        // pointer stays put, so this reference holds.
        Waiter& waiter = *list[i];
        if (!waiter.Handle) {
            continue;
        }
        bool resume = false;
        if (waiter.Request.Token.IsCancellationRequested()) {
            if (waiter.Cancelled != nullptr) {
                *waiter.Cancelled = true;
            }
            resume = true;
        } else {
            resume = IsMet(waiter);
        }
        if (resume) {
            std::coroutine_handle<> handle = waiter.Handle;
            // Cleared before resuming, since the coroutine may run to its end and free its frame;
            // a handle left here would be resumed or destroyed again.
            waiter.Handle = nullptr;
            handle.resume();
        }
    }
    // Drop the resumed and removed waits, keeping the order of the others; their nodes are kept for reuse.
    std::size_t kept = 0;
    // For waits A, B, C with A done, the swaps give B, C, A: two are kept and A is taken off the
    // back.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->Handle) {
            if (kept != i) {
                std::swap(list[kept], list[i]);
            }
            ++kept;
        }
    }
    while (list.size() > kept) {
        std::unique_ptr<Waiter> done = std::move(list.back());
        list.pop_back();
        // Releases the condition's captures and the token's state now rather than when the node is
        // next used.
        done->Request = WaitRequest{};
        done->Cancelled = nullptr;
        _spare.push_back(std::move(done));
    }
}

WaitRequest Delay(int milliseconds, CancellationToken token) {
    if (milliseconds < 0) {
        throw std::invalid_argument("delay must not be negative, got " + std::to_string(milliseconds) +
                                    " ms");
    }
    return WaitRequest{WaitKind::ScaledDelay, milliseconds / 1000.0, {}, std::move(token)};
}

WaitRequest DelayRealtime(int milliseconds, CancellationToken token) {
    if (milliseconds < 0) {
        throw std::invalid_argument("delay must not be negative, got " + std::to_string(milliseconds) +
                                    " ms");
    }
    return WaitRequest{WaitKind::RealtimeDelay, milliseconds / 1000.0, {}, std::move(token)};
}

WaitRequest WaitUntilCondition(std::function<bool()> condition, CancellationToken token) {
    return WaitRequest{WaitKind::Until, 0.0, std::move(condition), std::move(token)};
}

WaitRequest NextFrame(CancellationToken token) {
    return WaitRequest{WaitKind::NextFrame, 0.0, {}, std::move(token)};
}

WaitRequest WaitForSeconds(float seconds) {
    return WaitRequest{WaitKind::ScaledDelay, seconds, {}, {}};
}

WaitRequest WaitForSecondsRealtime(float seconds) {
    return WaitRequest{WaitKind::RealtimeDelay, seconds, {}, {}};
}

WaitRequest WaitForEndOfFrame() {
    return WaitRequest{WaitKind::EndOfFrame, 0.0, {}, {}};
}

void WaitRequest::TaskAwaiter::Withdraw(void* awaiter) {
    // A task still waiting is still registered: its scheduler would have destroyed it when ending.
    auto& self = *static_cast<TaskAwaiter*>(awaiter);
    self.Scheduler->Remove(self.WaitId);
}

void WaitRequest::TaskAwaiter::Enqueue(std::coroutine_handle<> handle) {
    TaskScheduler& scheduler = TaskScheduler::Of(Runtime::RequireCurrent());
    const auto lane =
        Request.Kind == WaitKind::EndOfFrame ? TaskScheduler::Lane::EndOfFrame : TaskScheduler::Lane::Tasks;
    Scheduler = &scheduler;
    // The request is passed as a copy, while the flag's address points into this awaiter, which
    // must stay in place until the wait resumes or is removed.
    WaitId = scheduler.Enqueue(lane, Request, handle, &Cancelled);
}

}  // namespace Engine
