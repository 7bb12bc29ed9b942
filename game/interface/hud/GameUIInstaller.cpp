/*
 * Dereferences four serialized references in declaration order, so each must be set before the
 * installer runs.
 */
#include "game/interface/hud/GameUIInstaller.h"

namespace Kelvadon::Game::UI {

void GameUIInstaller::InstallBindings() {
    Engine::DiContainer& container = Container();
    container.BindInstance(*_uiHandler);
    container.BindInstance(*_selectingPresenter);
    container.BindInstance(*_unitCounter);
    container.BindInstance(*_enemyCounter);
}

}  // namespace Kelvadon::Game::UI
