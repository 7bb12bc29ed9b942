#pragma once

#include "engine/di/Installer.h"

namespace Kelvadon::Core {

// The project container's services, in their order: the eager ones (save service, application and physics
// setup, loading service) are created while the container starts.
class ProjectInstaller : public Engine::Installer {
public:
    void InstallBindings() override;
};

}  // namespace Kelvadon::Core
