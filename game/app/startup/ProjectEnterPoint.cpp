/*
 * Builds the start-up sequence as a list of steps and hands it to the loading service. Constructor
 * must have stored the services before OnStart runs, because the list is built from them.
 */
#include "game/app/startup/ProjectEnterPoint.h"

#include <memory>

#include "game/app/Scenes.h"
#include "game/app/loading/operations/FuncOperation.h"
#include "game/app/loading/operations/LoadingLevelOperation.h"
#include "game/app/loading/operations/UnloadSceneOperation.h"

namespace Kelvadon::Core {

using namespace LoadingService::Operations;

void ProjectEnterPoint::Constructor(App::LicenseService& licenseService,
                                    LoadingService::ILoadingService& loadingService,
                                    LevelSystem::ILevelManager& levelManager,
                                    Analytics::AnalyticsManager& analyticsManager) {
    _licenseService = &licenseService;
    _loadingService = &loadingService;
    _levelManager = &levelManager;
    _analyticsManager = &analyticsManager;
}

void ProjectEnterPoint::OnStart() {
    // The steps outlive this component (step 3 unloads its scene): they hold the services, not the component.
    App::LicenseService* license = _licenseService;
    // A local copy is needed because naming the member inside the lambda would capture this rather
    // than the pointer's value.
    Analytics::AnalyticsManager* analytics = _analyticsManager;
    // List order places the agreement gate ahead of analytics, and the Startup unload ahead of the
    // level load.
    LoadingService::AsyncOperations steps{
        std::make_shared<FuncOperation>([license] { return license->VerificationAsync(); }),
        std::make_shared<FuncOperation>([analytics] { return analytics->InitializeAsync(); }),
        std::make_shared<UnloadSceneOperation>(Scenes::Startup),
        std::make_shared<LoadingLevelOperation>(*_levelManager),
    };
    // Execute returns nothing to await, so OnStart ends without learning how the steps went.
    _loadingService->Execute(std::move(steps), LoadingService::LoadingViewType::LoadingScreen);
}

}  // namespace Kelvadon::Core
