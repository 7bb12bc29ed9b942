#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/data/DataIssue.h"
#include "engine/data/Schema.h"
#include "engine/physics/PhysicsProjectSettings.h"

namespace Engine {

// Engine settings of the whole project, ProjectSettings.json at the content root (optional: without it the
// defaults hold): {"Physics": {"QueriesHitTriggers": true, "IgnoredLayerPairs": [[8, 9]]}}.
struct ProjectSettings {
    static constexpr const char* kFileName = "ProjectSettings.json";

    PhysicsProjectSettings Physics;

    static void Describe(Schema<ProjectSettings>& schema) {
        schema.Field("Physics", &ProjectSettings::Physics);
    }

    // Reads the file of a content root into `settings`; every problem is added to `issues` and leaves
    // `settings` as it was.
    static void Read(const std::filesystem::path& contentRoot, ProjectSettings& settings,
                     std::vector<DataIssue>& issues);

    // Reads the content root's settings and hands them to the runtime's engine modules. Throws DataError
    // naming every problem, in which case nothing is applied.
    static void Install(Runtime& runtime, const std::filesystem::path& contentRoot);

    // Hands the settings to the engine modules of the runtime.
    void ApplyTo(Runtime& runtime) const;
};

}  // namespace Engine
