#pragma once

#include "engine/data/TypeRegistry.h"
#include "engine/di/InstallerRegistry.h"

namespace Kelvadon::Core {

// Registers the designer types of the application core and level flow.
void RegisterAppTypes(Engine::TypeRegistry& types);
// Registers the plain installers that the project description names (ProjectInstaller).
void RegisterAppInstallers(Engine::InstallerRegistry& installers);

}  // namespace Kelvadon::Core
