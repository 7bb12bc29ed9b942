#include "game/play/GameInstaller.h"

#include <stdexcept>

#include "game/combat/enemy/EnemyRegistry.h"
#include "game/play/GameHandler.h"
#include "game/play/units/UnitRegistry.h"

namespace Kelvadon::Game {

void GameInstaller::InstallBindings() {
    Engine::Scene* scene = GetSceneObject().GetScene();
    if (scene == nullptr) {
        throw std::logic_error("GameInstaller on \"" + GetSceneObject().Name() + "\" belongs to no scene");
    }
    Engine::DiContainer& container = Container();
    container.BindInstance(*scene);
    container.BindInterfacesAndSelfTo<GameHandler>().AsSingle();
    container.Bind<Enemy::EnemyRegistry>().AsSingle();
    container.Bind<Units::UnitRegistry>().AsSingle();
}

}  // namespace Kelvadon::Game
