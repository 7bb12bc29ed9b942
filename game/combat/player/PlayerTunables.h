#pragma once

#include "game/combat/shooting/ShootSettings.h"

namespace Kelvadon::Game::Player {

// The combat values of the selected tier. Only the tier handler writes them; until it has applied a tier
// there is no weapon and the attack radius is 0, so the robot never attacks.
class PlayerTunables {
public:
    // The selected tier's weapon, or null before the first tier is applied.
    const Shooting::ShootSettings* ShootSettings() const { return _shootSettings; }
    void SetShootSettings(const Shooting::ShootSettings* settings) { _shootSettings = settings; }
    float AttackRadius() const { return _attackRadius; }
    void SetAttackRadius(float radius) { _attackRadius = radius; }

private:
    const Shooting::ShootSettings* _shootSettings = nullptr;
    float _attackRadius = 0.0f;
};

}  // namespace Kelvadon::Game::Player
