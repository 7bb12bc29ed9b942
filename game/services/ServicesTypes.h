#pragma once

#include "engine/data/TypeRegistry.h"
#include "engine/di/InstallerRegistry.h"

namespace Kelvadon::Core {

// Registers what content may name of the services: the assets SaveSettings and Currency, the component
// SaveInvoker.
void RegisterServicesTypes(Engine::TypeRegistry& types);

// Registers the services' plain installers under their class names, for the project context's
// description: AnalyticsInstaller, AnalyticSignalsInstaller, CurrenciesInstaller.
void RegisterServicesInstallers(Engine::InstallerRegistry& installers);

}  // namespace Kelvadon::Core
