/*
 * Starts delayed and conditional actions as routines of an owner. The public methods move their
 * callables into file-local coroutines, which take them by value so that they live in the
 * coroutine frame across suspensions.
 */
#include "game/foundation/extensions/BehaviourExtensions.h"

#include <stdexcept>
#include <utility>

namespace Kelvadon::Utils::Extensions {

namespace {

Engine::Routine WaitThenInvoke(float time, std::function<void()> action) {
    Engine::WaitRequest wait = Engine::WaitForSeconds(time);
    co_await std::move(wait);
    if (action) {
        action();
    }
}

Engine::Routine InvokeWhen(std::function<bool()> condition, std::function<void()> action) {
    // The test comes before the first suspension, so a condition that already holds runs the
    // action without waiting a frame.
    while (!condition()) {
        co_await Engine::NextFrame();
    }
    if (action) {
        action();
    }
    co_await Engine::NextFrame();
}

}  // namespace

Engine::RoutineHandle BehaviourExtensions::InvokeAtTime(Engine::Behaviour& owner, float time,
                                                        std::function<void()> action) {
    return owner.StartRoutine(WaitThenInvoke(time, std::move(action)));
}

Engine::RoutineHandle BehaviourExtensions::InvokeAtCondition(Engine::Behaviour& owner,
                                                             std::function<bool()> condition,
                                                             std::function<void()> action) {
    // Checked here, outside the coroutine, so the exception goes straight to the caller and no
    // routine is started.
    if (!condition) {
        throw std::invalid_argument("InvokeAtCondition needs a condition");
    }
    return owner.StartRoutine(InvokeWhen(std::move(condition), std::move(action)));
}

}  // namespace Kelvadon::Utils::Extensions
