/*
 * Sizes the ring by uniform scale and overrides its rotation every update.
 */
#include "game/combat/robot/AttackRangeView.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace Kelvadon::Game::UI {

void AttackRangeView::UpdateRadius(float radius) {
    GetTransform().SetLocalScale(glm::vec3(radius, radius, radius));
}

void AttackRangeView::OnUpdate() {
    // glm takes w first, so this is the identity rotation.
    GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace Kelvadon::Game::UI
