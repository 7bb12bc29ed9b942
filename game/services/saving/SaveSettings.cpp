/*
 * Binds the settings and their profile into the container, checks the two save file names and
 * describes the asset's fields to the schema.
 */
#include "game/services/saving/SaveSettings.h"

#include <filesystem>
#include <stdexcept>

#include "engine/di/DiContainer.h"

namespace Kelvadon::Core::SavingService {

namespace {
void CheckName(const char* field, const std::string& name) {
    const std::filesystem::path path(name);
    // Refuses an empty name, one that ends in a separator such as "saves/", and one with a root
    // such as "/save.kd".
    bool leaves = name.empty() || !path.has_filename() || path.has_root_path();
    // Each path component is compared whole, so "a/../b" is refused although it would end up
    // inside the folder, while "a..b" passes.
    for (const std::filesystem::path& part : path) {
        leaves = leaves || part == "..";
    }
    if (leaves) {
        throw std::invalid_argument(std::string(field) +
                                    ": expected a file name inside the persistent data " +
                                    "folder, found \"" + name + "\"");
    }
}
}  // namespace

void SaveSettings::InstallBindings() {
    Container().BindInstance(*this).IfNotBound();
    Container().BindInstance(SaveData.Player).IfNotBound();
}

void SaveSettings::Validate() const {
    CheckName("SaveFilename", SaveFilename);
    CheckName("BackupSaveFilename", BackupSaveFilename);
    // Normalizing makes "./save.kd" equal to "save.kd". The comparison works on the text alone,
    // without looking at the disk, so the files need not exist yet.
    if (std::filesystem::path(SaveFilename).lexically_normal() ==
        std::filesystem::path(BackupSaveFilename).lexically_normal()) {
        throw std::invalid_argument("BackupSaveFilename: expected a name other than SaveFilename \"" +
                                    SaveFilename + "\"");
    }
}

void SaveSettings::Describe(Engine::Schema<SaveSettings>& schema) {
    schema.Field("SaveFilename", &SaveSettings::SaveFilename)
        .Field("BackupSaveFilename", &SaveSettings::BackupSaveFilename)
        .Field("SaveData", &SaveSettings::SaveData);
}

}  // namespace Kelvadon::Core::SavingService
