/*
 * Turns the robot's motion into the marker's place and visibility. OnCreated caches the marker's
 * transform, and SetMovingPower uses it on each call.
 */
#include "game/combat/player/PlayerDirectionPointer.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

namespace Kelvadon::Game::Player {

void PlayerDirectionPointer::OnCreated() {
    _viewTransform = _view ? &_view->GetTransform() : nullptr;
}

void PlayerDirectionPointer::SetMovingPower(glm::vec3 motion) {
    const float length = glm::length(motion);
    // Written as a negated comparison so that a NaN length hides the marker too.
    if (!(length > std::numeric_limits<float>::denorm_min())) {
        SetActiveView(false);
        return;
    }
    const glm::vec3 direction = length > 1e-5f ? motion / length : glm::vec3(0.0f);
    // With radii 1 and 2, a motion of length 0.5 puts the marker 1.5 units away; longer than 1
    // counts as 1.
    const float radius = _minRadius + std::min(length, 1.0f) * (_maxRadius - _minRadius);
    Engine::Transform* marker =
        _viewTransform ? _viewTransform.Get() : (_view ? &_view->GetTransform() : nullptr);
    if (marker != nullptr) {
        marker->SetPosition(GetTransform().Position() + direction * radius);
    }
    SetActiveView(true);
}

void PlayerDirectionPointer::SetActiveView(bool active) {
    if (_view && _view->ActiveSelf() != active) {
        _view->SetActive(active);
    }
}

}  // namespace Kelvadon::Game::Player
