/*
 * Checks all four references before the first binding, so an unset field stops the installer
 * before it has bound anything.
 */
#include "game/interface/hud/GameUIInstaller.h"

#include <stdexcept>

namespace Kelvadon::Game::UI {

void GameUIInstaller::InstallBindings() {
    // The chain stops at the first unset field: with _unitCounter and _enemyCounter both unset,
    // the error names _unitCounter.
    const char* missing = !_uiHandler            ? "_uiHandler"
                          : !_selectingPresenter ? "_selectingPresenter"
                          : !_unitCounter        ? "_unitCounter"
                          : !_enemyCounter       ? "_enemyCounter"
                                                 : nullptr;
    if (missing != nullptr) {
        throw std::invalid_argument("GameUIInstaller on \"" + GetSceneObject().Name() + "\": " + missing +
                                    " is not set");
    }
    Engine::DiContainer& container = Container();
    container.BindInstance(*_uiHandler);
    container.BindInstance(*_selectingPresenter);
    container.BindInstance(*_unitCounter);
    container.BindInstance(*_enemyCounter);
}

}  // namespace Kelvadon::Game::UI
