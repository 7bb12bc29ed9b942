/*
 * Fills the project container with the bindings the rest of the game resolves: saving, application
 * and physics setup, loading, popups, resources, licence, currencies, levels and signals.
 * Interfaces are bound to their implementations here, so a consumer such as the level manager
 * depends on the interface alone. The limits for saved records are worked out from content by a
 * helper, which the container calls through a method binding.
 */
#include "game/app/ProjectInstaller.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/data/AssetDatabase.h"
#include "game/app/GameSettings.h"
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

namespace {

// The save is read when the project starts, long before the Game scene installs its settings; the tier
// count a saved selection must stay below is taken from the game settings of the content (the longest tier
// list when there are several, none when no settings have a tier).
std::unique_ptr<SavingService::SaveRecordLimits> SaveRecordLimitsOfTheContent(Engine::DiContainer&) {
    // Starts from default limits, which are returned unchanged when the runtime has no asset
    // database.
    auto limits = std::make_unique<SavingService::SaveRecordLimits>();
    Engine::AssetDatabase* assets = Engine::AssetDatabase::Find(Engine::Runtime::RequireCurrent());
    if (assets == nullptr) {
        return limits;
    }
    std::size_t tiers = 0;
    // Takes the maximum over the GameSettings assets, so lists of 3 and 5 tiers give 5, whatever
    // order the ids come in.
    for (const std::string& id : assets->AssetIdsOf<GameSettings>()) {
        tiers = std::max(tiers, assets->LoadAsset<GameSettings>(id).Tiers().Tiers.size());
    }
    // With no tiers found, TierCount keeps its default; writing 0 would leave no selection below
    // the count.
    if (tiers > 0) {
        // The size is capped while still a std::size_t, so the cast to 32 bits cannot turn a huge
        // count negative.
        limits->TierCount =
            static_cast<std::int32_t>(std::min<std::size_t>(tiers, std::numeric_limits<std::int32_t>::max()));
    }
    return limits;
}

}  // namespace

void ProjectInstaller::InstallBindings() {
    Engine::DiContainer& container = Container();
    container.Bind<SavingService::SaveRecordLimits>().FromMethod(&SaveRecordLimitsOfTheContent).AsSingle();
    container.Bind<SavingService::ISaveService>().To<SavingService::FileSaveService>().AsSingle().Eager();
    container.Bind<App::AppSetup>().AsSingle().Eager();
    container.Bind<Game::Physic::PhysicsSetup>().AsSingle().Eager();
    container.Bind<LoadingService::ILoadingService>().To<LoadingService::LoadingManager>().AsSingle().Eager();
    container.Bind<Popups::IPopupService>().To<Popups::PopupService>().AsSingle();
    container.Bind<Game::ResourceProviders::IResourceProvider>()
        .To<Game::ResourceProviders::AssetSystemResourceProvider>()
        .AsSingle();
    container.BindInterfacesAndSelfTo<App::LicenseService>().AsSingle();
    container.Install<CurrencySystem::CurrenciesInstaller>();
    container.Bind<LevelSystem::ILevelManager>().To<LevelSystem::LevelManager>().AsSingle();
    // LevelManager asks for LevelFacade::Factory and gets its levels through CustomLevelFactory,
    // so the way a level is built can change here without touching the manager.
    container.BindFactory<Game::Level::LevelFacade::Factory>().FromFactory<Game::Level::CustomLevelFactory>();
    container.Install<Talvor::Installers::ProjectSignalsInstaller>();
}

}  // namespace Kelvadon::Core
