/*
 * Gathers the registration calls of the game's subsystems behind two functions and passes both to
 * the engine as one GameDefinition. GameDefinition() itself registers nothing: it returns the two
 * function addresses, and the registries are filled when those functions are called with them.
 */
#include "game/GameTypes.h"

#include "game/app/AppTypes.h"
#include "game/app/loading/views/LoadingViewTypes.h"
#include "game/combat/CombatTypes.h"
#include "game/combat/player/PlayerTypes.h"
#include "game/foundation/FoundationTypes.h"
#include "game/interface/InterfaceTypes.h"
#include "game/play/PlayTypes.h"
#include "game/services/ServicesTypes.h"

namespace Kelvadon {

void RegisterGameTypes(Engine::TypeRegistry& types) {
    Utils::RegisterFoundationTypes(types);
    Core::RegisterServicesTypes(types);
    Game::Player::RegisterPlayerTypes(types);
    Game::RegisterCombatTypes(types);
    Core::RegisterInterfaceTypes(types);
    Core::LoadingService::LoadingViews::RegisterLoadingViewTypes(types);
    Core::RegisterAppTypes(types);
    Game::RegisterPlayTypes(types);
}

// Only the services and the application core contribute plain installers, so another subsystem
// that gains one needs its own call here.
void RegisterGameInstallers(Engine::InstallerRegistry& installers) {
    Core::RegisterServicesInstallers(installers);
    Core::RegisterAppInstallers(installers);
}

Engine::GameDefinition GameDefinition() {
    return {&RegisterGameTypes, &RegisterGameInstallers};
}

}  // namespace Kelvadon
