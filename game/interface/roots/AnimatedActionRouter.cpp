/*
 * Holds a transition's two actions until the started and completed events arrive, running each at
 * most once per Init.
 */
#include "game/interface/roots/AnimatedActionRouter.h"

#include <utility>

namespace Kelvadon::Core::UI {

void AnimatedActionRouter::Init(std::function<void()> onStarted, std::function<void()> onCompleted) {
    _started.Value = std::move(onStarted);
    _completed.Value = std::move(onCompleted);
    // Both slots are filled by now, so a completion raised from within the started action finds
    // its callback.
    if (_callOnStarted) {
        OnStarted();
    }
}

namespace {
void RunAndClear(std::function<void()>& slot) {
    // Emptied before the call, so an action that calls Init again keeps its new pending action.
    std::function<void()> action = std::exchange(slot, nullptr);
    if (action) {
        action();
    }
}
}  // namespace

void AnimatedActionRouter::OnStarted() {
    RunAndClear(_started.Value);
}

void AnimatedActionRouter::OnCompleted() {
    RunAndClear(_completed.Value);
}

void AnimatedActionRouter::OnDestroyed() {
    _started.Value = nullptr;
    _completed.Value = nullptr;
}

}  // namespace Kelvadon::Core::UI
