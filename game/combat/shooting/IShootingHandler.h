#pragma once

namespace Kelvadon::Game::Shooting {

class IShootingHandler {
public:
    virtual ~IShootingHandler() = default;
    // Releases the bullets of the current shot (the robot model's "Attack" animation event).
    virtual void Fire() = 0;
};

}  // namespace Kelvadon::Game::Shooting
