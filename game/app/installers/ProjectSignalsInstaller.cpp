/*
 * Installs the signal bus into the container first, then declares the signals for level start,
 * finish, clearing and player death on that same container. A new project-wide signal type is
 * added to this list.
 */
#include "game/app/installers/ProjectSignalsInstaller.h"

#include "engine/di/SignalBusInstaller.h"
#include "game/foundation/signals/LevelCleared.h"
#include "game/foundation/signals/LevelFinished.h"
#include "game/foundation/signals/LevelStarted.h"
#include "game/foundation/signals/PlayerDied.h"

namespace Talvor::Installers {

void ProjectSignalsInstaller::InstallBindings() {
    Container().Install<Engine::SignalBusInstaller>();
    Container().DeclareSignal<Kelvadon::Core::LevelCleared>();
    Container().DeclareSignal<Kelvadon::Core::LevelFinished>();
    Container().DeclareSignal<Kelvadon::Core::PlayerDied>();
    Container().DeclareSignal<Kelvadon::Core::LevelStarted>();
}

}  // namespace Talvor::Installers
