#pragma once

#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Schema.h"

namespace Engine {

class AssetInstaller;

// What the project context is built from: a designer asset (registered as "ProjectContextDescription")
// found by its resource path "ProjectContext", i.e. the file resources/ProjectContext.asset.json:
//
//     {"Id": "...", "Type": "ProjectContextDescription",
//      "Fields": {"Installers": [{"Installer": "ProjectInstaller"}, {"Asset": "<ProjectSettings id>"},
//                                {"Asset": "<SaveSettings id>"}, {"Installer": "AnalyticsInstaller"}]}}
//
// Each entry names either a plain installer registered under that name (InstallerRegistry) or an
// installer asset by its identifier; the entries run in order.
class ProjectContextDescription : public Asset {
public:
    static constexpr const char* kResourcePath = "ProjectContext";

    struct Entry {
        std::string Installer;
        AssetInstaller* InstallerAsset = nullptr;

        static void Describe(Schema<Entry>& schema);
    };

    std::vector<Entry> Installers;

    static void Describe(Schema<ProjectContextDescription>& schema);
};

}  // namespace Engine
