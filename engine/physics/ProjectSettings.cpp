/*
 * Loads the project-wide settings file of a content root and passes its values to the runtime's
 * modules. Install starts from default settings, lets Read overlay the file, and reaches ApplyTo
 * only when no issue was collected, so a broken file changes nothing in the runtime.
 */
#include "engine/physics/ProjectSettings.h"

#include <system_error>

#include "engine/data/Json.h"
#include "engine/data/TextFile.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void ProjectSettings::Read(const std::filesystem::path& contentRoot, ProjectSettings& settings,
                           std::vector<DataIssue>& issues) {
    const std::filesystem::path path = contentRoot / kFileName;
    std::error_code missing;
    // Only a file known to be absent returns quietly; if the check itself fails, the read goes
    // ahead.
    if (!std::filesystem::exists(path, missing) && !missing) {
        return;
    }
    try {
        const std::string text = ReadTextFile(path, path.string());
        // Parsing fills a copy, assigned back only on success, so a throw halfway leaves the
        // caller's settings intact.
        ProjectSettings read = settings;
        FromJson(read, text, {path.string(), UnknownKeys::Report});
        settings = read;
    } catch (const DataError& error) {
        issues.insert(issues.end(), error.Issues().begin(), error.Issues().end());
    }
}

void ProjectSettings::Install(Runtime& runtime, const std::filesystem::path& contentRoot) {
    ProjectSettings settings;
    std::vector<DataIssue> issues;
    Read(contentRoot, settings, issues);
    if (!issues.empty()) {
        throw DataError(std::move(issues));
    }
    settings.ApplyTo(runtime);
}

void ProjectSettings::ApplyTo(Runtime& runtime) const {
    PhysicsWorld::Of(runtime).SetSettings(Physics);
}

}  // namespace Engine
