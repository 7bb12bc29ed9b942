#pragma once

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
};

}  // namespace Kelvadon::Game::Turret
