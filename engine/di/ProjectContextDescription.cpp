#include "engine/di/ProjectContextDescription.h"

#include "engine/data/DataIssue.h"
#include "engine/data/Json.h"
#include "engine/data/ReadContext.h"

namespace Engine {

ProjectContextDescription ProjectContextDescription::FromJson(std::string_view text,
                                                              const std::string& file) {
    const nlohmann::ordered_json json = ParseJson(text, file);
    ReadContext context(file, UnknownKeys::Report);
    ProjectContextDescription description;
    description.File = file;
    JsonCodec<ProjectContextDescription>::Read(description, json, context);
    if (!json.is_object() || !json.contains("Installers")) {
        context.Report("expected the key \"Installers\" with the list of installers");
    }
    for (std::size_t i = 0; i < description.Installers.size(); ++i) {
        const Entry& entry = description.Installers[i];
        if (entry.Installer.empty() == entry.Asset.empty()) {
            auto installers = context.Key("Installers");
            auto index = context.Index(i);
            context.Report(
                "expected exactly one of \"Installer\" (a registered installer name) and \"Asset\" (an "
                "installer asset identifier)");
        }
    }
    if (context.HasIssues()) {
        throw DataError(context.TakeIssues());
    }
    return description;
}

}  // namespace Engine
