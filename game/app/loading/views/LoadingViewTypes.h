#pragma once

#include "engine/data/TypeRegistry.h"

namespace Kelvadon::Core::LoadingService::LoadingViews {

// Registers the loading views LoadingProcessView and SplashScreenView under their class names.
void RegisterLoadingViewTypes(Engine::TypeRegistry& types);

}  // namespace Kelvadon::Core::LoadingService::LoadingViews
