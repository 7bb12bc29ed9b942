#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Schema.h"
#include "engine/di/ComponentInstaller.h"
#include "engine/di/Deps.h"
#include "engine/di/Injectable.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/app/levels/LevelData.h"
#include "game/play/level/LevelFacade.h"

namespace Kelvadon::Game::Level {

// The installer of a level template's own context. Each of its records is bound only when nothing above the
// level binds one already; the LevelData the level factory supplies replaces the designer's.
class LevelInstaller : public Engine::ComponentInstaller, public Engine::Injectable<LevelInstaller> {
public:
    LevelInstaller() = default;
    LevelInstaller(const LevelInstaller& other) = default;

    void InstallBindings() override;

    static void Describe(Engine::Schema<LevelInstaller>& schema) {
        schema.Field("_levelData", &LevelInstaller::_levelData)
            .Field("_levelFacade", &LevelInstaller::_levelFacade)
            .Field("_playerStartingPoint", &LevelInstaller::_playerStartingPoint)
            .Field("_navMeshSurface", &LevelInstaller::_navMeshSurface);
    }

    Core::LevelSystem::LevelData* _levelData = nullptr;
    using InjectOptionalFields = Engine::Fields<&LevelInstaller::_levelData>;

private:
    Engine::Ref<LevelFacade> _levelFacade;
    Engine::Ref<Engine::Transform> _playerStartingPoint;
    Engine::Ref<Engine::NavMeshSurface> _navMeshSurface;
};

}  // namespace Kelvadon::Game::Level
