#pragma once

#include "engine/di/Deps.h"
#include "game/combat/shooting/ReloadTimer.h"
#include "game/combat/shooting/ShootingCommonSettings.h"

namespace Kelvadon::Game::Player {

class PlayerTunables;
class PlayerView;

// The reload between the robot's volleys: the selected tier's reloading time, counted down in game time,
// with the weapon's overheat look on while it runs.
class PlayerReloadHandler : public Shooting::ReloadTimer {
public:
    using Inject = Engine::Deps<PlayerTunables&, Shooting::ShootingCommonSettings&, PlayerView&>;
    PlayerReloadHandler(PlayerTunables& tunables, Shooting::ShootingCommonSettings& commonSettings,
                        PlayerView& view)
        : ReloadTimer(commonSettings), _tunables(tunables), _view(view) {}

    void StartReloadingTime();

private:
    void SetWeaponOverheat(bool overheat, const Shooting::WeaponOverheat::Settings& settings) override;

    PlayerTunables& _tunables;
    PlayerView& _view;
};

}  // namespace Kelvadon::Game::Player
