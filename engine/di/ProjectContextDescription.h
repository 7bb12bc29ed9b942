#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Schema.h"

namespace Engine {

// What the project context is built from, read from content (for example "ProjectContext.json"):
//
//     {"Installers": [{"Installer": "ProjectInstaller"}, {"Asset": "<identifier of ProjectSettings>"},
//                     {"Asset": "<identifier of SaveSettings>"}, {"Installer": "AnalyticsInstaller"}]}
//
// Each entry names either a plain installer registered under that name or an installer asset by its
// identifier; the entries run in order.
struct ProjectContextDescription {
    struct Entry {
        std::string Installer;
        std::string Asset;

        static void Describe(Schema<Entry>& schema) {
            schema.Field("Installer", &Entry::Installer).Field("Asset", &Entry::Asset);
        }
    };

    std::vector<Entry> Installers;
    // The file it was read from, for messages.
    std::string File;

    static void Describe(Schema<ProjectContextDescription>& schema) {
        schema.Field("Installers", &ProjectContextDescription::Installers);
    }

    // Reads a description; malformed text or entries fail with a DataError naming file, path and reason.
    static ProjectContextDescription FromJson(std::string_view text, const std::string& file = {});
};

}  // namespace Engine
