#pragma once

#include "engine/core/Behaviour.h"
#include "engine/di/Injectable.h"
#include "game/app/loading/ILoadingService.h"
#include "game/app/startup/LicenseService.h"
#include "game/play/level/ILevelManager.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace Kelvadon::Core {

// The entry point of the start-up scene: when it starts it hands the loading service the four start-up steps
// (the agreement gate, the analytics start, unloading the start-up scene, loading the level).
class ProjectEnterPoint : public Engine::Behaviour, public Engine::Injectable<ProjectEnterPoint> {
public:
    ProjectEnterPoint() = default;

    void Constructor(App::LicenseService& licenseService, LoadingService::ILoadingService& loadingService,
                     LevelSystem::ILevelManager& levelManager, Analytics::AnalyticsManager& analyticsManager);

protected:
    void OnStart() override;

private:
    App::LicenseService* _licenseService = nullptr;
    LoadingService::ILoadingService* _loadingService = nullptr;
    LevelSystem::ILevelManager* _levelManager = nullptr;
    Analytics::AnalyticsManager* _analyticsManager = nullptr;
};

}  // namespace Kelvadon::Core
