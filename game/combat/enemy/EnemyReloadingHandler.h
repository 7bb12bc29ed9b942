#pragma once

#include "engine/di/Deps.h"
#include "game/combat/enemy/IEnemyView.h"
#include "game/combat/shooting/ReloadTimer.h"
#include "game/combat/shooting/ShootSettings.h"
#include "game/combat/shooting/ShootingCommonSettings.h"

namespace Kelvadon::Game::Enemy {

// The reload between the volleys of an enemy or a turret: the weapon's reloading time, counted down in
// game time, with the weapon's overheat look on while it runs. A new hostile can fire at once.
class EnemyReloadingHandler : public Shooting::ReloadTimer {
public:
    using Inject = Engine::Deps<Shooting::ShootSettings&, Shooting::ShootingCommonSettings&, IEnemyView&>;
    EnemyReloadingHandler(Shooting::ShootSettings& shootSettings,
                          Shooting::ShootingCommonSettings& commonSettings, IEnemyView& view)
        : ReloadTimer(commonSettings), _shootSettings(shootSettings), _view(view) {}

    // Starts the reload from its full length and switches the overheat look on.
    void StartReloadingTime() { StartReload(_shootSettings.ReloadingTime); }

private:
    void SetWeaponOverheat(bool overheat, const Shooting::WeaponOverheat::Settings& settings) override {
        _view.SetWeaponOverheat(overheat, settings);
    }

    Shooting::ShootSettings& _shootSettings;
    IEnemyView& _view;
};

}  // namespace Kelvadon::Game::Enemy
