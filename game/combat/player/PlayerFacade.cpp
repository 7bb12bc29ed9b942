#include "game/combat/player/PlayerFacade.h"

#include <stdexcept>

#include "engine/core/Transform.h"

namespace Kelvadon::Game::Player {

void PlayerFacade::Construct(DamageSystem::DamageHandler& damageHandler,
                             const PlayerCommonSettings& commonSettings) {
    _damageHandler = &damageHandler;
    _commonSettings = &commonSettings;
}

glm::vec3 PlayerFacade::Position() const {
    return GetSceneObject().GetTransform().Position();
}

void PlayerFacade::SetPosition(const glm::vec3& position) {
    GetSceneObject().GetTransform().SetPosition(position);
}

DamageSystem::DamageHandler& PlayerFacade::DamageHandler() const {
    if (!_damageHandler) {
        throw std::logic_error("PlayerFacade on \"" + GetSceneObject().Name() + "\" has no damage handler");
    }
    return *_damageHandler;
}

void PlayerFacade::SetInitialState() {
    if (_commonSettings == nullptr) {
        throw std::logic_error("PlayerFacade on \"" + GetSceneObject().Name() + "\" was not injected");
    }
    DamageHandler().Init(_commonSettings->Health);
}

}  // namespace Kelvadon::Game::Player
