#pragma once

#include "engine/physics/Collider.h"
#include "game/combat/robot/AttackSelector.h"

namespace Kelvadon::Game::Enemy {

// Every hostile, enemy robot or turret. The object that carries a hostile's hit collider also carries the
// component implementing this, so a physics query finds the hostile through the collider's object.
class IEnemy {
public:
    virtual ~IEnemy() = default;
    // A nearby hostile was hit or started chasing: react to the player.
    virtual void AlertAboutEnemy() = 0;
    // The hostile's hit collider.
    virtual Engine::Collider* Collider() const = 0;
    // The state of the target marker over the hostile.
    virtual UI::AttackSelector::SelectType SelectType() const = 0;
    virtual void SetSelectType(UI::AttackSelector::SelectType type) = 0;
    // The level has started.
    virtual void StartAttack() = 0;
};

}  // namespace Kelvadon::Game::Enemy
