#pragma once

#include "engine/data/Asset.h"
#include "engine/di/Installer.h"

namespace Engine {

// A designer asset that is an installer: a settings asset that binds its records into the container of
// every context that lists it (the project context's description, a context's AssetInstallers). The
// asset is one object for the whole run, so the records it binds are shared by every holder:
//
//     class SaveSettings : public Engine::AssetInstaller {
//     public:
//         void InstallBindings() override {
//             Container().BindInstance(*this).IfNotBound();
//             Container().BindInstance(SaveData.Player).IfNotBound();
//         }
//     };
//
// Register the type with the TypeRegistry (AddAsset) like any designer asset.
class AssetInstaller : public Asset, public InstallerBase {
protected:
    AssetInstaller() = default;
    AssetInstaller(const AssetInstaller& other) : Asset(other), InstallerBase(other) {}
};

}  // namespace Engine
