#pragma once

#include "engine/di/Deps.h"
#include "engine/di/ITickable.h"
#include "game/combat/enemy/IEnemyView.h"
#include "game/combat/shooting/ShootSettings.h"
#include "game/combat/shooting/ShootingCommonSettings.h"

namespace Kelvadon::Game::Enemy {

// The reload between the volleys of an enemy or a turret: the weapon's reloading time, counted down in
// game time, with the weapon's overheat look on while it runs. A new hostile can fire at once.
class EnemyReloadingHandler : public Engine::ITickable {
public:
    using Inject = Engine::Deps<Shooting::ShootSettings&, Shooting::ShootingCommonSettings&, IEnemyView&>;
    EnemyReloadingHandler(Shooting::ShootSettings& shootSettings,
                          Shooting::ShootingCommonSettings& commonSettings, IEnemyView& view)
        : _commonSettings(commonSettings), _shootSettings(shootSettings), _view(view) {}

    // The reload is over.
    bool CanFire() const { return _leftTime <= 0.0f; }
    float LeftTime() const { return _leftTime; }
    // Starts the reload from its full length and switches the overheat look on.
    void StartReloadingTime();

    void Tick() override;

private:
    Shooting::ShootingCommonSettings& _commonSettings;
    Shooting::ShootSettings& _shootSettings;
    IEnemyView& _view;
    float _leftTime = 0.0f;
};

}  // namespace Kelvadon::Game::Enemy
