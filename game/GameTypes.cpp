#include "game/GameTypes.h"

#include "game/foundation/FoundationTypes.h"

namespace Kelvadon {

void RegisterGameTypes(Engine::TypeRegistry& types) {
    Utils::RegisterFoundationTypes(types);
}

void RegisterGameInstallers([[maybe_unused]] Engine::InstallerRegistry& installers) {}

Engine::GameDefinition Game() {
    return {&RegisterGameTypes, &RegisterGameInstallers};
}

}  // namespace Kelvadon
