#pragma once

#include "engine/core/Camera.h"
#include "engine/core/Ref.h"
#include "game/foundation/transforms/billboards/FullRotateBillboard.h"

namespace Kelvadon::Utils::Transforms::Billboards {

// A billboard that faces the way the main camera faces (turned by rotationOffset). The main camera is looked
// up each time the component is enabled; when there is none an error line names the object and the
// billboard stays as it is.
class CameraBillboardFull : public Abstract::FullRotateBillboard {
public:
    CameraBillboardFull() = default;

    Engine::Transform* Target() const override;

    static void Describe(Engine::Schema<CameraBillboardFull>& schema) {
        schema.Inherit<Abstract::FullRotateBillboard>();
    }

protected:
    void OnEnabled() override;

private:
    Engine::Ref<Engine::Camera> _mainCamera;
};

}  // namespace Kelvadon::Utils::Transforms::Billboards
