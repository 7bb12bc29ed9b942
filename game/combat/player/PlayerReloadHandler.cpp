#include "game/combat/player/PlayerReloadHandler.h"

#include "game/combat/player/PlayerTunables.h"
#include "game/combat/player/PlayerView.h"

namespace Kelvadon::Game::Player {

void PlayerReloadHandler::StartReloadingTime() {
    // Without a tier there is no weapon: nothing to reload.
    const Shooting::ShootSettings* weapon = _tunables.ShootSettings();
    StartReload(weapon != nullptr ? weapon->ReloadingTime : 0.0f);
}

void PlayerReloadHandler::SetWeaponOverheat(bool overheat,
                                            const Shooting::WeaponOverheat::Settings& settings) {
    _view.SetWeaponOverheat(overheat, settings);
}

}  // namespace Kelvadon::Game::Player
