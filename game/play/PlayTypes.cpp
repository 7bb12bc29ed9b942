/*
 * Adds the level, unit and installer components to the type registry, each under a fixed name.
 */
#include "game/play/PlayTypes.h"

#include "game/play/GameInstaller.h"
#include "game/play/GameSceneBindings.h"
#include "game/play/level/FinishFacade.h"
#include "game/play/level/LevelFacade.h"
#include "game/play/level/LevelInstaller.h"
#include "game/play/level/WaterDamages.h"
#include "game/play/units/UnitFacade.h"
#include "game/play/units/UnitFlyFacade.h"

namespace Kelvadon::Game {

void RegisterPlayTypes(Engine::TypeRegistry& types) {
    // The names are plain strings that match the class names by hand. Renaming a class does not
    // change its registered name, and data that refers to a type by that name depends on the
    // string staying the same.
    types.AddComponent<Level::LevelFacade>("LevelFacade");
    types.AddComponent<Level::LevelInstaller>("LevelInstaller");
    types.AddComponent<Level::FinishFacade>("FinishFacade");
    types.AddComponent<WaterDamages>("WaterDamages");
    types.AddComponent<Units::UnitFacade>("UnitFacade");
    types.AddComponent<Units::UnitFlyFacade>("UnitFlyFacade");
    types.AddComponent<GameInstaller>("GameInstaller");
    types.AddComponent<GameSceneBindings>("GameSceneBindings");
}

}  // namespace Kelvadon::Game
