#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/ConfigurationError.h"
#include "engine/di/Installer.h"

namespace Engine {

// An installer that is a component of a context's object (listed in the context's Installers). It is
// injected from the context's container, with what the installers run before it bound, just before its
// InstallBindings; derive from Injectable<Self> as well when it declares injected fields or methods.
class ComponentInstaller : public Component, public InstallerBase {
protected:
    ComponentInstaller() = default;

    // The designer reference `field` of this installer (a component or an asset), or a ConfigurationError
    // naming the installer's object and the field when it is not set.
    template <class T>
    T& Required(const Ref<T>& reference, std::string_view field) const {
        return Engine::Required(*this, reference, field);
    }
    template <class T>
    T& Required(T* asset, std::string_view field) const {
        return Engine::Required(*this, asset, field);
    }
};

}  // namespace Engine
