#include "engine/physics/ProjectSettings.h"

#include <fstream>
#include <sstream>

#include "engine/data/Json.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void ProjectSettings::Read(const std::filesystem::path& contentRoot, ProjectSettings& settings,
                           std::vector<DataIssue>& issues) {
    const std::filesystem::path path = contentRoot / kFileName;
    if (!std::filesystem::exists(path)) {
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        issues.push_back({path.string(), "$", "expected a readable file"});
        return;
    }
    try {
        ProjectSettings read = settings;
        FromJson(read, text.str(), {path.string(), UnknownKeys::Report});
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
