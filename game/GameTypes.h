#pragma once

#include "engine/data/TypeRegistry.h"
#include "engine/di/InstallerRegistry.h"
#include "engine/loop/GameComposition.h"

namespace Kelvadon {

// Registers the component and asset types of every game subsystem under the names content uses (one call per
// subsystem, each its own Register...Types).
void RegisterGameTypes(Engine::TypeRegistry& types);

// Registers the game's plain installers under the names project descriptions use.
void RegisterGameInstallers(Engine::InstallerRegistry& installers);

// The game as the engine composes it (launcher and game tests alike).
Engine::GameDefinition GameDefinition();

}  // namespace Kelvadon
