#pragma once

#include "game/combat/shooting/WeaponOverheat.h"

namespace Kelvadon::Game::Enemy {

// What the reload timer of an enemy or a turret needs of its presentation: the weapon's overheat look.
class IEnemyView {
public:
    virtual ~IEnemyView() = default;
    virtual void SetWeaponOverheat(bool b, const Shooting::WeaponOverheat::Settings& settings) = 0;
};

}  // namespace Kelvadon::Game::Enemy
