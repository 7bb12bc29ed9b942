/*
 * Offers the asset's records to the container by type, with the player's record split so that its
 * common and tier settings can be injected separately.
 */
#include "game/app/GameSettings.h"

namespace Kelvadon::Core {

void GameSettings::InstallBindings() {
    Engine::DiContainer& container = Container();
    container.BindInstance(_game).IfNotBound();
    container.BindInstance(_player.Common).IfNotBound();
    container.BindInstance(_player.Tiers).IfNotBound();
    container.BindInstance(_units).IfNotBound();
    container.BindInstance(_shooting).IfNotBound();
    container.BindInstance(_damagePopups).IfNotBound();
}

}  // namespace Kelvadon::Core
