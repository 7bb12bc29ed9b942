#pragma once

#include "engine/data/AssetRef.h"
#include "engine/data/Schema.h"

namespace Kelvadon::Game::Units {

class UnitFacade;
class UnitFlyFacade;

// The templates every level's unit pools are made from, bound once by the game settings; no code defaults.
struct UnitCommonSettings {
    // The collectable unit; its root carries a UnitFacade (pool "Pool_Units").
    Engine::TemplateRef<UnitFacade> Template;
    // The copy that flies to the robot when a unit is collected; its root carries a UnitFlyFacade (pool
    // "Pool_FlyUnits").
    Engine::TemplateRef<UnitFlyFacade> FlyUnitTemplate;

    static void Describe(Engine::Schema<UnitCommonSettings>& schema);
};

}  // namespace Kelvadon::Game::Units
