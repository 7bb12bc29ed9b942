#pragma once

#include "engine/core/Behaviour.h"

namespace Kelvadon::Game::UI {

// The attack-range ring under the player's robot; its art is made so that a local scale of 1 is a radius
// of 1. It stays level and unturned while the robot turns.
class AttackRangeView : public Engine::Behaviour {
public:
    AttackRangeView() = default;
    AttackRangeView(const AttackRangeView&) = default;

    // Local scale (radius, radius, radius).
    void UpdateRadius(float radius);

protected:
    void OnUpdate() override;
};

}  // namespace Kelvadon::Game::UI
