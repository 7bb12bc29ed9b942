#include "game/play/level/LevelInstaller.h"

#include <stdexcept>
#include <string>

namespace Kelvadon::Game::Level {

namespace {

template <class T>
T& Required(const Engine::Ref<T>& field, const char* name, const Engine::Component& owner) {
    if (!field) {
        throw std::invalid_argument("LevelInstaller on \"" + owner.GetSceneObject().Name() + "\": " + name +
                                    " is not set");
    }
    return *field;
}

}  // namespace

void LevelInstaller::InstallBindings() {
    if (_levelData == nullptr) {
        throw std::invalid_argument("LevelInstaller on \"" + GetSceneObject().Name() +
                                    "\": no LevelData is set or bound above the level");
    }
    Engine::DiContainer& container = Container();
    container.Bind<Engine::Transform>()
        .WithId("PlayerStartingPoint")
        .FromInstance(Required(_playerStartingPoint, "_playerStartingPoint", *this))
        .IfNotBound();
    container.BindInstance(Required(_navMeshSurface, "_navMeshSurface", *this)).IfNotBound();
    container.BindInstance(*_levelData).IfNotBound();
    container.BindInstance(_levelData->UnitSpawner).IfNotBound();
    container.BindInstance(Required(_levelFacade, "_levelFacade", *this)).IfNotBound();
}

}  // namespace Kelvadon::Game::Level
