/*
 * Ties the names written in content to the C++ types and installers of the services.
 */
#include "game/services/ServicesTypes.h"

#include "game/services/analytics/installers/AnalyticSignalsInstaller.h"
#include "game/services/analytics/installers/AnalyticsInstaller.h"
#include "game/services/currencies/CurrenciesInstaller.h"
#include "game/services/currencies/Currency.h"
#include "game/services/saving/SaveInvoker.h"
#include "game/services/saving/SaveSettings.h"

namespace Kelvadon::Core {

void RegisterServicesTypes(Engine::TypeRegistry& types) {
    // The strings are what content refers to, so they must stay the same when a C++ class is
    // renamed.
    types.AddAsset<SavingService::SaveSettings>("SaveSettings");
    types.AddAsset<CurrencySystem::Currency>("Currency");
    types.AddComponent<SavingService::SaveInvoker>("SaveInvoker");
}

void RegisterServicesInstallers(Engine::InstallerRegistry& installers) {
    // This installer installs the analytics signals itself, so listing it is enough to have them
    // declared.
    installers.Register<Analytics::Installers::AnalyticsInstaller>("AnalyticsInstaller");
    installers.Register<Analytics::Installers::AnalyticSignalsInstaller>("AnalyticSignalsInstaller");
    installers.Register<CurrencySystem::CurrenciesInstaller>("CurrenciesInstaller");
}

}  // namespace Kelvadon::Core
