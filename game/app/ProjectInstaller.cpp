/*
 * Fills the project container with the services that outlive a single scene and hands two groups
 * of bindings to nested installers. Services bound to an interface can change their implementation
 * here without touching their consumers. Constructor needs are met from the same container:
 * LevelManager, for example, takes the loading service, the resource provider and the level
 * factory bound here.
 */
#include "game/app/ProjectInstaller.h"

#include "game/app/installers/ProjectSignalsInstaller.h"
#include "game/app/levels/LevelManager.h"
#include "game/app/loading/LoadingManager.h"
#include "game/app/startup/AppSetup.h"
#include "game/app/startup/LicenseService.h"
#include "game/foundation/physics/PhysicsSetup.h"
#include "game/interface/popups/PopupService.h"
#include "game/play/level/CustomLevelFactory.h"
#include "game/services/currencies/CurrenciesInstaller.h"
#include "game/services/resources/AssetSystemResourceProvider.h"
#include "game/services/saving/FileSaveService.h"

namespace Kelvadon::Core {

void ProjectInstaller::InstallBindings() {
    Engine::DiContainer& container = Container();
    container.Bind<SavingService::ISaveService>().To<SavingService::FileSaveService>().AsSingle().Eager();
    container.Bind<App::AppSetup>().AsSingle().Eager();
    container.Bind<Game::Physic::PhysicsSetup>().AsSingle().Eager();
    container.Bind<LoadingService::ILoadingService>().To<LoadingService::LoadingManager>().AsSingle().Eager();
    container.Bind<Popups::IPopupService>().To<Popups::PopupService>().AsSingle();
    container.Bind<Game::ResourceProviders::IResourceProvider>()
        .To<Game::ResourceProviders::AssetSystemResourceProvider>()
        .AsSingle();
    // Reachable through its interfaces and through its own type, with one shared instance behind
    // them.
    container.BindInterfacesAndSelfTo<App::LicenseService>().AsSingle();
    container.Install<CurrencySystem::CurrenciesInstaller>();
    container.Bind<LevelSystem::ILevelManager>().To<LevelSystem::LevelManager>().AsSingle();
    // LevelManager asks for the Factory type and awaits its Create; CustomLevelFactory is what
    // answers that call.
    container.BindFactory<Game::Level::LevelFacade::Factory>().FromFactory<Game::Level::CustomLevelFactory>();
    container.Install<Talvor::Installers::ProjectSignalsInstaller>();
}

}  // namespace Kelvadon::Core
