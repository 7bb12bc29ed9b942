#pragma once

#include "engine/core/Component.h"
#include "engine/di/Installer.h"

namespace Engine {

// An installer that is a component of a context's object (listed in the context's Installers). It is
// injected from the context's container, with what the installers run before it bound, just before its
// InstallBindings; derive from Injectable<Self> as well when it declares injected fields or methods.
class ComponentInstaller : public Component, public InstallerBase {
protected:
    ComponentInstaller() = default;
};

}  // namespace Engine
