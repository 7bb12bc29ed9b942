/*
 * Counts a reload down from StartReload through Tick, switching the overheat look at its start and
 * end. A 2 s reload ticked every 0.5 s ends in the fourth Tick; later Ticks return early.
 */
#include "game/combat/shooting/ReloadTimer.h"

#include "engine/core/Runtime.h"

namespace Kelvadon::Game::Shooting {

void ReloadTimer::StartReload(float seconds) {
    _leftTime = seconds;
    SetWeaponOverheat(true, _commonSettings.OverheatSettings);
    if (_leftTime <= 0.0f) {
        SetWeaponOverheat(false, _commonSettings.OverheatSettings);
    }
}

void ReloadTimer::Tick() {
    if (_leftTime <= 0.0f) {
        return;
    }
    _leftTime -= Engine::Runtime::RequireCurrent().GetTime().DeltaTime();
    if (_leftTime <= 0.0f) {
        SetWeaponOverheat(false, _commonSettings.OverheatSettings);
    }
}

}  // namespace Kelvadon::Game::Shooting
