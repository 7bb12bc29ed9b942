#include "engine/loop/GameComposition.h"

#include <algorithm>
#include <exception>
#include <memory>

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
        InstallKitStandIns(runtime);
    }
    ProjectSettings::Install(runtime, contentRoot);
    InstallContent(runtime, contentRoot, AllTypesOf(game));
    InstallerRegistry installers;
    if (game.RegisterInstallers) {
        game.RegisterInstallers(installers);
    }
    ProjectContext::CreateFromContent(runtime, installers);
    // The first scene is composed as it is handed over; one that cannot be (a configuration error of one of
    // its objects) ends the run there, before any of its behaviours runs, with the error as the reason.
    std::shared_ptr<SceneOperation> first = runtime.Scenes().LoadSceneAsync(0);
    first->Completed.SubscribeForever([&runtime, operation = first.get()] {
        if (const std::exception_ptr failure = operation->Failure()) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                runtime.App().ReportFailure(error.what());
            } catch (...) {
                runtime.App().ReportFailure("the first scene of the build list did not load");
            }
        }
    });
}

}  // namespace Engine
