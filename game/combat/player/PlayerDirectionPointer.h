#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Schema.h"

namespace Kelvadon::Game::Player {

// The marker on the ground that shows where the robot walks: hidden while it stands, otherwise placed in the
// direction of motion, between _minRadius (barely moving) and _maxRadius (motion of length 1 or more).
class PlayerDirectionPointer : public Engine::Behaviour {
public:
    PlayerDirectionPointer() = default;
    PlayerDirectionPointer(const PlayerDirectionPointer&) = default;

    void SetMovingPower(glm::vec3 motion);
    // Changes the marker's active state only when it differs.
    void SetActiveView(bool active);

    static void Describe(Engine::Schema<PlayerDirectionPointer>& schema) {
        schema.Field("_maxRadius", &PlayerDirectionPointer::_maxRadius)
            .Field("_minRadius", &PlayerDirectionPointer::_minRadius)
            .Field("_view", &PlayerDirectionPointer::_view);
    }

protected:
    void OnCreated() override;

private:
    float _maxRadius = 2.0f;
    float _minRadius = 1.0f;
    Engine::Ref<Engine::SceneObject> _view;
    Engine::Ref<Engine::Transform> _viewTransform;
};

}  // namespace Kelvadon::Game::Player
