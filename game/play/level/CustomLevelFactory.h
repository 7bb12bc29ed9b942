#pragma once

#include "engine/di/Deps.h"
#include "engine/di/IFactory.h"
#include "game/play/level/LevelFacade.h"
#include "game/services/resources/IResourceProvider.h"

namespace Kelvadon::Game::Level {

// Creates a level: loads its template through the asset provider, makes a child container of the scene's
// context holding the LevelData, instantiates the template through it and stands the new level among the
// scene's root objects.
class CustomLevelFactory
    : public Engine::IFactory<Engine::Task<LevelFacade*>, Engine::Scene&, Core::LevelSystem::LevelData&> {
public:
    using Inject = Engine::Deps<Engine::DiContainer&, ResourceProviders::IResourceProvider&>;
    CustomLevelFactory(Engine::DiContainer& container, ResourceProviders::IResourceProvider& resourceProvider)
        : _container(container), _resourceProvider(resourceProvider) {}

    Engine::Task<LevelFacade*> Create(Engine::Scene& sceneForSpawn,
                                      Core::LevelSystem::LevelData& data) override;

private:
    Engine::DiContainer& _container;
    ResourceProviders::IResourceProvider& _resourceProvider;
};

}  // namespace Kelvadon::Game::Level
