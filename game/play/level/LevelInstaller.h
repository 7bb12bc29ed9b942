#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Schema.h"
#include "engine/di/ComponentInstaller.h"
#include "engine/di/Deps.h"
#include "engine/di/Injectable.h"
#include "engine/di/MemoryPool.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/play/level/FinishFacade.h"
#include "game/play/level/LevelData.h"
#include "game/play/level/LevelFacade.h"
#include "game/play/units/UnitCommonSettings.h"
#include "game/play/units/UnitFacade.h"
#include "game/play/units/UnitFlyFacade.h"

namespace Kelvadon::Game::Level {

// The installer of a level template's own context: the level's records (each bound only when nothing above
// the level binds one already; the LevelData the level factory supplies replaces the designer's), the win
// condition its LevelData chooses, and the unit spawner with the level's two unit pools.
class LevelInstaller : public Engine::ComponentInstaller, public Engine::Injectable<LevelInstaller> {
public:
    class UnitFacadeMemoryPool : public Engine::MemoryPool<Units::UnitFacade, glm::vec3> {};
    class UnitFlyMemoryPool : public Engine::MemoryPool<Units::UnitFlyFacade, glm::vec3, Engine::Transform&> {
    };

    LevelInstaller() = default;

    void Construct(const Units::UnitCommonSettings& unitCommonSettings);

    void InstallBindings() override;

    static void Describe(Engine::Schema<LevelInstaller>& schema) {
        schema.Field("_levelData", &LevelInstaller::_levelData)
            .Field("_levelFacade", &LevelInstaller::_levelFacade)
            .Field("_playerStartingPoint", &LevelInstaller::_playerStartingPoint)
            .Field("_navMeshSurface", &LevelInstaller::_navMeshSurface)
            .Field("_finishFacade", &LevelInstaller::_finishFacade);
    }

    Core::LevelSystem::LevelData* _levelData = nullptr;
    using InjectOptionalFields = Engine::Fields<&LevelInstaller::_levelData>;

private:
    void InstallWinCondition();
    void InstallUnitSpawner();

    Engine::Ref<LevelFacade> _levelFacade;
    Engine::Ref<Engine::Transform> _playerStartingPoint;
    Engine::Ref<Engine::NavMeshSurface> _navMeshSurface;
    Engine::Ref<FinishFacade> _finishFacade;
    const Units::UnitCommonSettings* _unitCommonSettings = nullptr;
};

}  // namespace Kelvadon::Game::Level
