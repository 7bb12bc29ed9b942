/*
 * Runs coroutines as frame routines through one shared state that links the coroutine frame, its
 * queued wait and the handles given out. StartOn resumes the body up to its first wait; each wait
 * queues the frame with the scheduler and marks it as executing again on resumption. A routine
 * ends by finishing or by Stop, and the executing flag decides whether Stop may destroy the frame
 * itself.
 */
#include "engine/async/Routine.h"

#include <stdexcept>

namespace Engine {

void RoutineHandle::Stop() const {
    // The lock keeps the state alive while Stop destroys the frame, whose promise holds a
    // reference to it.
    if (auto state = _state.lock()) {
        state->Stop();
    }
}

bool RoutineHandle::IsRunning() const {
    auto state = _state.lock();
    return state && state->Running;
}

void Detail::RoutineState::Stop() {
    if (!Running) {
        return;
    }
    Running = false;
    if (Executing) {
        // Stopped from inside its own step: the frame goes at its next wait.
        StopRequested = true;
        return;
    }
    // The wait leaves the queue before the frame is destroyed, so the scheduler cannot resume a
    // dead handle.
    if (WaitId != 0 && Runtime::Exists(Owner)) {
        if (auto* scheduler = Owner->Services().Find<TaskScheduler>()) {
            scheduler->Remove(WaitId);
        }
    }
    WaitId = 0;
    if (auto handle = std::exchange(Handle, nullptr)) {
        handle.destroy();
    }
}

RoutineHandle Routine::StartOn(Behaviour& owner) && {
    if (!_handle) {
        throw std::logic_error("the routine was started already");
    }
    if (!owner.IsAttached() || !owner.GetSceneObject().ActiveInHierarchy() ||
        owner.GetSceneObject().IsDestroyRequested()) {
        throw std::logic_error(
            "a routine cannot start on " +
            (owner.IsAttached() ? owner.GetSceneObject().Name() : std::string("a detached component")) +
            ": its object is not active");
    }
    auto state = std::make_shared<Detail::RoutineState>();
    state->Handle = std::exchange(_handle, nullptr);
    state->Owner = &owner.GetRuntime();
    state->Running = true;
    // Must be set before the first resume, since waits and failure reports in the body read it
    // from the promise.
    state->Handle.promise().State = state;
    owner.AdoptRoutine(state);
    RoutineHandle result{state};
    state->Executing = true;
    state->Handle.resume();
    return result;
}

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> handle) noexcept {
    // Copied out because destroying the frame also destroys the promise and its reference.
    std::shared_ptr<Detail::RoutineState> state = handle.promise().State;
    state->Running = false;
    state->Executing = false;
    state->Handle = nullptr;
    handle.destroy();
}

// The failure ends here as a log line; the coroutine then goes on to its final suspension like one
// that finished.
void Routine::promise_type::unhandled_exception() {
    std::string text = "unknown failure";
    try {
        throw;
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
    }
    if (State && Runtime::Exists(State->Owner)) {
        State->Owner->GetLog().Error("Unhandled exception in routine: " + text);
    }
}

void Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<promise_type> handle) {
    State->Executing = false;
    if (State->StopRequested) {
        // This awaiter lives inside the frame, so nothing of it may be touched after the destroy.
        State->Handle = nullptr;
        handle.destroy();
        return;
    }
    const auto lane = Request.Kind == WaitKind::EndOfFrame ? TaskScheduler::Lane::EndOfFrame
                                                           : TaskScheduler::Lane::Routines;
    State->WaitId = TaskScheduler::Of(*State->Owner).Enqueue(lane, Request, handle, &Cancelled);
}

void Routine::promise_type::WaitAwaiter::await_resume() {
    // The wait is over, so a later Stop has no queue entry to remove.
    State->WaitId = 0;
    State->Executing = true;
}

}  // namespace Engine
