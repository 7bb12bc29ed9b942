#pragma once

#include "engine/di/ITickable.h"
#include "game/combat/shooting/ShootingCommonSettings.h"
#include "game/combat/shooting/WeaponOverheat.h"

namespace Kelvadon::Game::Shooting {

// The reload between a shooter's volleys, counted down in game time each tick, with the weapon's overheat
// look on while it runs. It starts over (no reload left), so a new shooter can fire at once. The player's
// and the hostiles' reload handlers are this timer with their own reloading time and view.
class ReloadTimer : public Engine::ITickable {
public:
    // The reload is over.
    bool CanFire() const { return _leftTime <= 0.0f; }
    float LeftTime() const { return _leftTime; }

    void Tick() override;

protected:
    explicit ReloadTimer(ShootingCommonSettings& commonSettings) : _commonSettings(commonSettings) {}

    // Starts a reload of `seconds` and switches the overheat look on; with nothing to wait for it is
    // switched off again at once, as the look would otherwise stay on until the next reload ends.
    void StartReload(float seconds);

    // Switches the weapon's overheat look.
    virtual void SetWeaponOverheat(bool overheat, const WeaponOverheat::Settings& settings) = 0;

private:
    ShootingCommonSettings& _commonSettings;
    float _leftTime = 0.0f;
};

}  // namespace Kelvadon::Game::Shooting
