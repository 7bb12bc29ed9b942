/*
 * Supplies the main camera's transform as the target of a billboard. OnEnabled looks the camera up
 * and keeps a reference; without a camera Target returns null, which makes LookAtTarget skip the
 * turn.
 */
#include "game/foundation/transforms/billboards/CameraBillboardFull.h"

#include "engine/core/Runtime.h"

namespace Kelvadon::Utils::Transforms::Billboards {

Engine::Transform* CameraBillboardFull::Target() const {
    const Engine::Camera* camera = _mainCamera.Get();
    return camera != nullptr ? &camera->GetTransform() : nullptr;
}

void CameraBillboardFull::OnEnabled() {
    _mainCamera = Engine::Camera::Main(GetRuntime());
    if (!_mainCamera) {
        GetRuntime().GetLog().Error("CameraBillboardFull on '" + GetSceneObject().Name() +
                                    "': no main camera in the loaded scenes");
    }
}

}  // namespace Kelvadon::Utils::Transforms::Billboards
