#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/data/Content.h"
#include "engine/data/DataIssue.h"
#include "engine/di/InstallerRegistry.h"

namespace Engine {

// What a game adds to the engine for a run: its component and asset types (the engine's own are always
// registered first) and its plain installers by the names project descriptions use.
struct GameDefinition {
    TypeRegistration RegisterTypes;
    std::function<void(InstallerRegistry&)> RegisterInstallers;
};

// Every type content may name in a run of the game: the engine's, then the game's.
TypeRegistration AllTypesOf(const GameDefinition& game);

// Checks a whole content root as a run needs it: every asset, template and scene, the build list and the
// project settings. Gives every problem with its file, JSON path and expectation; empty when clean.
std::vector<DataIssue> ValidateGameContent(const std::filesystem::path& contentRoot,
                                           const GameDefinition& game);

// Composes a run of the game on a content root, the one way the launcher and the game tests do it: installs
// the outside kits' local stand-ins (unless the runtime holds a publisher's kit already), registers the
// types, hands the project settings to the engine modules, makes the content the runtime's source of assets
// and scenes, builds the project context from the content's description with the game's installers (before
// any scene, so scene contexts become its children) and starts loading the first scene of the build list,
// which the next frame hands over. Throws DataError for content it cannot use; a first scene that cannot be
// composed (a ConfigurationError) is reported as the application's failure when it is handed over.
void ComposeGame(Runtime& runtime, const std::filesystem::path& contentRoot, const GameDefinition& game);

}  // namespace Engine
