#include "game/combat/enemy/EnemyReloadingHandler.h"

#include "engine/core/Runtime.h"

namespace Kelvadon::Game::Enemy {

void EnemyReloadingHandler::StartReloadingTime() {
    _leftTime = _shootSettings.ReloadingTime;
    _view.SetWeaponOverheat(true, _commonSettings.OverheatSettings);
    if (_leftTime <= 0.0f) {
        // No reload to wait for: the look would otherwise stay on until the next reload ends.
        _view.SetWeaponOverheat(false, _commonSettings.OverheatSettings);
    }
}

void EnemyReloadingHandler::Tick() {
    if (_leftTime <= 0.0f) {
        return;
    }
    _leftTime -= Engine::Runtime::RequireCurrent().GetTime().DeltaTime();
    if (_leftTime <= 0.0f) {
        _view.SetWeaponOverheat(false, _commonSettings.OverheatSettings);
    }
}

}  // namespace Kelvadon::Game::Enemy
