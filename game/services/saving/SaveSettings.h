#pragma once

#include <string>

#include "engine/data/Schema.h"
#include "engine/di/AssetInstaller.h"
#include "game/services/saving/SaveData.h"

namespace Kelvadon::Core::SavingService {

// The save settings asset: the file names and the save record whose profile is the one PlayerData of the
// run; the values the asset gives that profile are the initial profile used when no save exists. As an
// installer it binds itself and the profile into the container, each only if not bound yet.
class SaveSettings : public Engine::AssetInstaller {
public:
    std::string SaveFilename = "save.kd";
    std::string BackupSaveFilename = "save.kd.bak";
    Kelvadon::Core::SavingService::SaveData SaveData;

    void InstallBindings() override;

    // Refuses file names that leave the persistent data folder, and a backup that is the save file itself.
    void Validate() const;

    static void Describe(Engine::Schema<SaveSettings>& schema);
};

}  // namespace Kelvadon::Core::SavingService
