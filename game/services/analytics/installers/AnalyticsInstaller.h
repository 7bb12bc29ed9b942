#pragma once

#include "engine/di/Installer.h"

namespace Kelvadon::Analytics::Installers {

// The analytics of the project context: the manager, the publisher kit's provider and the play-time
// milestone counter (single, eager), the analytics signals, and the execution orders that initialise the
// provider before the manager and both before everything else.
class AnalyticsInstaller final : public Engine::Installer {
public:
    void InstallBindings() override;

private:
    void InitExecutionOrder();
};

}  // namespace Kelvadon::Analytics::Installers
