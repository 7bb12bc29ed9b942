/*
 * Runs the started action inside Init, then leaves the completion to a timed routine on this
 * component, which OnDestroyed stops along with its other routines.
 */
#include "game/interface/roots/DelayedActionRouter.h"

#include <utility>

#include "game/foundation/extensions/BehaviourExtensions.h"

namespace Kelvadon::Core::UI {

void DelayedActionRouter::Init(std::function<void()> onStarted, std::function<void()> onCompleted) {
    if (onStarted) {
        onStarted();
    }
    Utils::Extensions::BehaviourExtensions::InvokeAtTime(*this, _delay, std::move(onCompleted));
}

void DelayedActionRouter::OnDestroyed() {
    StopAllRoutines();
}

}  // namespace Kelvadon::Core::UI
