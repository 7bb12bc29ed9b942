#include "game/combat/player/PlayerFacade.h"

#include "engine/core/Transform.h"

namespace Kelvadon::Game::Player {

glm::vec3 PlayerFacade::Position() const {
    return GetSceneObject().GetTransform().Position();
}

void PlayerFacade::SetPosition(const glm::vec3& position) {
    GetSceneObject().GetTransform().SetPosition(position);
}

}  // namespace Kelvadon::Game::Player
