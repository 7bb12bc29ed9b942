#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/data/DataIssue.h"
#include "engine/data/Schema.h"
#include "engine/physics/PhysicsProjectSettings.h"

// Engine settings of the whole project, ProjectSettings.json at the content root (optional: without it the
// defaults hold): {"Physics": {"QueriesHitTriggers": true, "IgnoredLayerPairs": [[8, 9]]}}.
struct ProjectSettings {
    static constexpr const char* kFileName = "ProjectSettings.json";

    Engine::PhysicsProjectSettings Physics;

    static void Describe(Engine::Schema<ProjectSettings>& schema) {
        schema.Field("Physics", &ProjectSettings::Physics);
    }

    // Reads the file of a content root into `settings`; every problem is added to `issues`.
    static void Read(const std::filesystem::path& contentRoot, ProjectSettings& settings,
                     std::vector<Engine::DataIssue>& issues);

    // Hands the settings to the engine modules of the runtime.
    void ApplyTo(Engine::Runtime& runtime) const;
};
