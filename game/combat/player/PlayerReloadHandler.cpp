/*
 * Runs the reload countdown and switches the weapon's overheat look with it. StartReloadingTime
 * sets the time left and Tick wears it down.
 */
#include "game/combat/player/PlayerReloadHandler.h"

#include "engine/core/Runtime.h"
#include "game/combat/player/PlayerTunables.h"
#include "game/combat/player/PlayerView.h"

namespace Kelvadon::Game::Player {

void PlayerReloadHandler::StartReloadingTime() {
    // Without a tier there is no weapon: nothing to reload.
    const Shooting::ShootSettings* weapon = _tunables.ShootSettings();
    _leftTime = weapon != nullptr ? weapon->ReloadingTime : 0.0f;
    _view.SetWeaponOverheat(true, _commonSettings.OverheatSettings);
    // With no time to wait, the look must end here, because Tick returns early at zero and would
    // leave it on.
    if (_leftTime <= 0.0f) {
        _view.SetWeaponOverheat(false, _commonSettings.OverheatSettings);
    }
}

void PlayerReloadHandler::Tick() {
    if (_leftTime <= 0.0f) {
        return;
    }
    _leftTime -= _view.GetRuntime().GetTime().DeltaTime();
    if (_leftTime <= 0.0f) {
        _view.SetWeaponOverheat(false, _commonSettings.OverheatSettings);
    }
}

}  // namespace Kelvadon::Game::Player
