/*
 * Builds a level in one coroutine: it awaits the template asset, looks up the scene's own context,
 * and instantiates the template through a child container that also holds the LevelData. A lookup
 * that finds nothing throws, so the awaiting caller gets either a live level or an exception.
 */
#include "game/play/level/CustomLevelFactory.h"

#include <stdexcept>

#include "engine/di/HierarchyInjector.h"
#include "engine/di/SceneContext.h"
#include "game/foundation/extensions/SceneExtensions.h"

namespace Kelvadon::Game::Level {

Engine::Task<LevelFacade*> CustomLevelFactory::Create(Engine::Scene& sceneForSpawn,
                                                      Core::LevelSystem::LevelData& data) {
    (void)_container;
    // The load below suspends this coroutine and the scene may be unloaded meanwhile, so a
    // testable Ref is kept across it.
    Engine::Ref<Engine::Scene> scene = &sceneForSpawn;
    LevelFacade* prototype = co_await _resourceProvider.LoadAssetAsync<LevelFacade>(data.Template);
    if (prototype == nullptr) {
        throw std::runtime_error("the level template " + data.Template.AssetGuid() + " of " + data.Id() +
                                 " carries no LevelFacade on its root");
    }
    if (!scene) {
        throw std::runtime_error("the scene was unloaded while its level template loaded");
    }
    auto* context = Utils::Extensions::SceneExtensions::GetRoot<Engine::SceneContext>(*scene, false);
    if (context == nullptr || context->GetContext() == nullptr) {
        throw std::runtime_error("no root object of the scene \"" + scene->Name() +
                                 "\" carries a scene context");
    }
    std::shared_ptr<Engine::DiContainer> levelContainer = context->Container().CreateSubContainer();
    // Bound before the instantiation, because the template's components are injected from this
    // container.
    levelContainer->BindInstance(data);
    LevelFacade& level =
        Engine::HierarchyInjector::Instantiate(*levelContainer, *prototype, &context->GetSceneObject());
    // The level was created under the context's object; without a parent it becomes a root.
    level.GetSceneObject().SetParent(nullptr);
    co_return &level;
}

}  // namespace Kelvadon::Game::Level
