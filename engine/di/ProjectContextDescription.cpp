/*
 * Maps the members to their field names in content; the issue paths written out in
 * ProjectContext.cpp use the same names and must change with them.
 */
#include "engine/di/ProjectContextDescription.h"

#include "engine/data/ObjectCodecs.h"
#include "engine/di/AssetInstaller.h"

namespace Engine {

void ProjectContextDescription::Entry::Describe(Schema<Entry>& schema) {
    schema.Field("Installer", &Entry::Installer).Field("Asset", &Entry::InstallerAsset);
}

void ProjectContextDescription::Describe(Schema<ProjectContextDescription>& schema) {
    schema.Field("Installers", &ProjectContextDescription::Installers);
}

}  // namespace Engine
