#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>

#include "engine/async/TaskScheduler.h"
#include "engine/async/Wait.h"
#include "engine/core/Behaviour.h"

namespace Engine {

class Routine;

namespace Detail {
struct RoutineState;
}

// Handle of a running frame routine; empty handles do nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    void Stop() const;
    bool IsRunning() const;

private:
    friend class Routine;
    explicit RoutineHandle(std::weak_ptr<Detail::RoutineState> state) : _state(std::move(state)) {}
    std::weak_ptr<Detail::RoutineState> _state;
};

// A coroutine owned by a behaviour. It starts when handed to Behaviour::StartRoutine (running at once up to
// its first wait) and waits with WaitRequest values: NextFrame(), WaitForSeconds(s) (scaled time),
// WaitForSecondsRealtime(s), WaitUntil(condition), WaitForEndOfFrame(). It stops when its owner's object is
// deactivated or destroyed, or through its handle; what it would run afterwards never runs.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::shared_ptr<Detail::RoutineState> State;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> handle) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            WaitRequest Request;
            Detail::RoutineState* State;
            bool Cancelled = false;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> handle);
            void await_resume();
        };
        WaitAwaiter await_transform(WaitRequest request) {
            return WaitAwaiter{std::move(request), State.get()};
        }
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (_handle) {
            _handle.destroy();
        }
    }

    // Starts the routine on its owner, whose object must be active.
    RoutineHandle StartOn(Behaviour& owner) &&;

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    std::coroutine_handle<promise_type> _handle;
};

namespace Detail {
struct RoutineState final : IOwnedRoutine {
    std::coroutine_handle<Routine::promise_type> Handle;
    Runtime* Owner = nullptr;
    std::uint64_t WaitId = 0;
    bool Running = false;
    bool Executing = false;
    bool StopRequested = false;

    void Stop() override;
    bool IsRunning() const override { return Running; }
};
}  // namespace Detail

}  // namespace Engine
