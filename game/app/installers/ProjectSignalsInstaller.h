#pragma once

#include "engine/di/Installer.h"

namespace Talvor::Installers {

// The project's signal bus and the four level-flow signals, declared once for every context below.
class ProjectSignalsInstaller : public Engine::Installer {
public:
    void InstallBindings() override;
};

}  // namespace Talvor::Installers
