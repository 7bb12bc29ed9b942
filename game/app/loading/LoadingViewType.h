#pragma once

#include "engine/data/EnumSchema.h"

namespace Kelvadon::Core::LoadingService {

// Which loading view a run shows.
enum class LoadingViewType : int { LoadingScreen = 0, SplashScreen = 1 };

inline void Describe(Engine::EnumSchema<LoadingViewType>& e) {
    e.Value("LoadingScreen", LoadingViewType::LoadingScreen)
        .Value("SplashScreen", LoadingViewType::SplashScreen);
}

}  // namespace Kelvadon::Core::LoadingService
