#include "game/play/level/LevelData.h"

#include "game/play/level/LevelFacade.h"

namespace Kelvadon::Core::LevelSystem {

void LevelData::Describe(Engine::Schema<LevelData>& schema) {
    schema.Field("WinConditionType", &LevelData::WinConditionType)
        .Field("UnitSpawner", &LevelData::UnitSpawner)
        .Field("Template", &LevelData::Template);
}

}  // namespace Kelvadon::Core::LevelSystem
