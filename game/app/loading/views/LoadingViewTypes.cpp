/*
 * Ties each loading view class to the string under which the type registry holds it as a
 * component.
 */
#include "game/app/loading/views/LoadingViewTypes.h"

#include "game/app/loading/views/LoadingProcessView.h"
#include "game/app/loading/views/SplashScreenView.h"

namespace Kelvadon::Core::LoadingService::LoadingViews {

void RegisterLoadingViewTypes(Engine::TypeRegistry& types) {
    types.AddComponent<LoadingProcessView>("LoadingProcessView");
    types.AddComponent<SplashScreenView>("SplashScreenView");
}

}  // namespace Kelvadon::Core::LoadingService::LoadingViews
