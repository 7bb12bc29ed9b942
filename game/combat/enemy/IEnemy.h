#pragma once

namespace Kelvadon::Game::Enemy {

// Every hostile of a level, enemy robot or turret, as the rest of the game sees it.
class IEnemy {
public:
    virtual ~IEnemy() = default;
    // Play has begun: the hostile starts its attack.
    virtual void StartAttack() = 0;
};

}  // namespace Kelvadon::Game::Enemy
