#pragma once

#include <stdexcept>
#include <string>

#include "engine/data/Asset.h"
#include "engine/data/Schema.h"
#include "game/combat/shooting/ShootSettings.h"
#include "game/combat/turret/TurretCommonSettings.h"

namespace Kelvadon::Game::Turret {

// The designer configuration of one kind of turret. Every turret made with it shares these very records;
// the game never writes into them.
class TurretConfig : public Engine::Asset {
public:
    TurretCommonSettings Common;
    Shooting::ShootSettings ShootSettings;

    static void Describe(Engine::Schema<TurretConfig>& schema) {
        schema.Field("Common", &TurretConfig::Common).Field("ShootSettings", &TurretConfig::ShootSettings);
    }

    // A turret without health would count as dead from its start yet stay among the live hostiles, so a
    // level that asks for every hostile destroyed could never be won.
    void Validate() const {
        if (Common.Health <= 0) {
            throw std::invalid_argument("Common.Health: a turret needs a positive health, got " +
                                        std::to_string(Common.Health));
        }
    }
};

}  // namespace Kelvadon::Game::Turret
