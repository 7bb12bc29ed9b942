/*
 * Reads the project's optional settings file and passes its physics part to the physics world.
 * Data errors are collected as issues, so the caller can go on and report them along with others.
 */
#include "launcher/ProjectSettings.h"

#include <fstream>
#include <sstream>

#include "engine/data/Json.h"
#include "engine/physics/PhysicsWorld.h"

void ProjectSettings::Read(const std::filesystem::path& contentRoot, ProjectSettings& settings,
                           std::vector<Engine::DataIssue>& issues) {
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
        // Parsing into a copy leaves the caller's settings untouched when the text turns out to be
        // bad halfway through.
        ProjectSettings read = settings;
        // Unlike in a save file, unknown keys are reported, so a misspelled setting does not go
        // unnoticed.
        Engine::FromJson(read, text.str(), {path.string(), Engine::UnknownKeys::Report});
        settings = read;
    } catch (const Engine::DataError& error) {
        issues.insert(issues.end(), error.Issues().begin(), error.Issues().end());
    }
}

void ProjectSettings::ApplyTo(Engine::Runtime& runtime) const {
    Engine::PhysicsWorld::Of(runtime).SetSettings(Physics);
}
