/*
 * Returns a pooled object through a timed routine started on each spawn.
 */
#include "game/foundation/pools/AutoReturnObject.h"

#include <utility>

namespace Kelvadon::Utils::Pools {

void AutoReturnObject::OnCreated() {
    _duration = Engine::WaitForSeconds(_durationSeconds);
}

void AutoReturnObject::OnSpawn() {
    StartRoutine(ReturnAfterDuration());
}

Engine::Routine AutoReturnObject::ReturnAfterDuration() {
    // The await consumes a copy, so _duration stays usable for the next spawn.
    Engine::WaitRequest wait = _duration;
    co_await std::move(wait);
    ForceDespawn();
}

}  // namespace Kelvadon::Utils::Pools
