/*
 * Joins a game's types and installers with the engine's, either to check a content root or to
 * start a run on it. Both paths build their type set through AllTypesOf, so validation knows the
 * same types as the run.
 */
#include "engine/loop/GameComposition.h"

#include <algorithm>

#include "engine/di/ProjectContext.h"
#include "engine/kits/IPublisherKit.h"
#include "engine/kits/KitStandIns.h"
#include "engine/loop/EngineTypes.h"
#include "engine/physics/ProjectSettings.h"

namespace Engine {

TypeRegistration AllTypesOf(const GameDefinition& game) {
    // The lambda holds its own copy of the function, so the result stays usable after the
    // GameDefinition is gone.
    return [registerGameTypes = game.RegisterTypes](TypeRegistry& types) {
        RegisterEngineTypes(types);
        // Calling an empty std::function would throw, so a game may leave this unset.
        if (registerGameTypes) {
            registerGameTypes(types);
        }
    };
}

std::vector<DataIssue> ValidateGameContent(const std::filesystem::path& contentRoot,
                                           const GameDefinition& game) {
    std::vector<DataIssue> issues = ValidateContent(contentRoot, AllTypesOf(game));
    ProjectSettings settings;
    ProjectSettings::Read(contentRoot, settings, issues);
    // A stable sort groups the issues by file while those of one file keep the order they were
    // found in.
    std::stable_sort(issues.begin(), issues.end(),
                     [](const DataIssue& a, const DataIssue& b) { return a.File < b.File; });
    return issues;
}

void ComposeGame(Runtime& runtime, const std::filesystem::path& contentRoot, const GameDefinition& game) {
    // The outside kits are the local stand-ins, unless the caller put its own in place (a test's mocks).
    if (runtime.Services().Find<IPublisherKit>() == nullptr) {
        // The publisher's slot alone decides for all three kits: when it is filled, the analytics
        // and haptics slots are left as they are.
        InstallKitStandIns(runtime);
    }
    ProjectSettings::Install(runtime, contentRoot);
    InstallContent(runtime, contentRoot, AllTypesOf(game));
    InstallerRegistry installers;
    if (game.RegisterInstallers) {
        game.RegisterInstallers(installers);
    }
    ProjectContext::CreateFromContent(runtime, installers);
    runtime.Scenes().LoadSceneAsync(0);
}

}  // namespace Engine
