#pragma once

#include "engine/di/Deps.h"
#include "engine/di/ITickable.h"
#include "game/combat/shooting/ShootingCommonSettings.h"

namespace Kelvadon::Game::Player {

class PlayerTunables;
class PlayerView;

// The reload between the robot's volleys: the selected tier's reloading time, counted down in game time,
// with the weapon's overheat look on while it runs.
class PlayerReloadHandler : public Engine::ITickable {
public:
    using Inject = Engine::Deps<PlayerTunables&, Shooting::ShootingCommonSettings&, PlayerView&>;
    PlayerReloadHandler(PlayerTunables& tunables, Shooting::ShootingCommonSettings& commonSettings,
                        PlayerView& view)
        : _commonSettings(commonSettings), _tunables(tunables), _view(view) {}

    void Tick() override;

    // The reload is over.
    bool CanFire() const { return _leftTime <= 0.0f; }
    float LeftTime() const { return _leftTime; }
    void StartReloadingTime();

private:
    Shooting::ShootingCommonSettings& _commonSettings;
    PlayerTunables& _tunables;
    PlayerView& _view;
    float _leftTime = 0.0f;
};

}  // namespace Kelvadon::Game::Player
