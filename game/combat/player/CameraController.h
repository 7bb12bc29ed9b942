#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Schema.h"

namespace Kelvadon::Game::Player {

// Holds the scene's virtual camera and says what it follows.
class CameraController : public Engine::Behaviour {
public:
    CameraController() = default;
    CameraController(const CameraController&) = default;

    // The virtual camera follows `target` from now on; null stops following.
    void Follow(Engine::Transform* target);
    Engine::VirtualCamera* VirtualCamera() const { return _virtualCamera.Get(); }

    static void Describe(Engine::Schema<CameraController>& schema) {
        schema.Field("_virtualCamera", &CameraController::_virtualCamera);
    }

private:
    Engine::Ref<Engine::VirtualCamera> _virtualCamera;
};

}  // namespace Kelvadon::Game::Player
