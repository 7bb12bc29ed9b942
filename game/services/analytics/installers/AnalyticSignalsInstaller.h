#pragma once

#include "engine/di/Installer.h"

namespace Kelvadon::Analytics::Installers {

// Declares the analytics signals on the container's bus: LevelStartedEvent, LevelEndedEvent,
// TimeInGameEvent.
class AnalyticSignalsInstaller final : public Engine::Installer {
public:
    void InstallBindings() override;
};

}  // namespace Kelvadon::Analytics::Installers
