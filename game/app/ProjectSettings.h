#pragma once

#include "engine/data/Schema.h"
#include "engine/di/AssetInstaller.h"
#include "game/app/levels/LevelsConfig.h"
#include "game/app/loading/LoadingManager.h"
#include "game/app/startup/AppSetup.h"
#include "game/foundation/physics/PhysicsSettings.h"
#include "game/interface/popups/PopupService.h"
#include "game/services/analytics/AnalyticSettings.h"
#include "game/services/currencies/CurrenciesSettings.h"

namespace Kelvadon::Core {

// The project's settings asset: binds its records into the project container, each only when no record of
// that type is visible yet.
class ProjectSettings : public Engine::AssetInstaller {
public:
    App::AppSetup::Settings AppSettings;
    LoadingService::LoadingManager::Settings LoadingSettings;
    Popups::PopupService::Settings PopupSettings;
    CurrencySystem::CurrenciesSettings CurrenciesSettings;
    Game::Physic::PhysicsSettings Physics;
    LevelSystem::LevelsConfig* LevelsConfig = nullptr;
    Analytics::AnalyticSettings Analytic;

    void InstallBindings() override;
    // A project without a levels configuration cannot play.
    void Validate() const;

    static void Describe(Engine::Schema<ProjectSettings>& schema);
};

}  // namespace Kelvadon::Core
