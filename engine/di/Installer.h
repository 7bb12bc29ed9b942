#pragma once

#include "engine/di/ContainerError.h"

namespace Engine {

class DiContainer;

// Something that fills a container with bindings. The container sets Container() before it calls
// InstallBindings. The three kinds derive from this: plain installers (Installer, installed by code),
// installers that are components of a context's object (ComponentInstaller) and designer assets that
// bind their records (AssetInstaller).
class InstallerBase {
public:
    virtual ~InstallerBase() = default;
    virtual void InstallBindings() = 0;

protected:
    InstallerBase() = default;
    // A copy (a cloned installer component) belongs to no container until it is run.
    InstallerBase(const InstallerBase&) {}
    InstallerBase& operator=(const InstallerBase&) { return *this; }

    // The container being filled; valid during InstallBindings.
    DiContainer& Container() const {
        if (_container == nullptr) {
            throw ContainerError("Container() is only available while the installer runs");
        }
        return *_container;
    }

private:
    friend class DiContainer;
    DiContainer* _container = nullptr;
};

// A plain installer, created and run by code: `Container().Install<CurrenciesInstaller>()`. It may
// declare dependencies, injected fields and injection methods like any type the container creates.
class Installer : public InstallerBase {};

}  // namespace Engine

#include "engine/di/DiContainer.h"
