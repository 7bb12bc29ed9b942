#pragma once

#include "engine/core/Color.h"
#include "game/foundation/gizmos/GizmoDrawer.h"

namespace Kelvadon::Utils::GizmoDrawing {

// A sphere of _radius around the object's world position (its rotation and scale are ignored).
class GizmosSphere : public GizmoDrawer {
public:
    GizmosSphere() = default;

    static void Describe(Engine::Schema<GizmosSphere>& schema) {
        schema.Inherit<GizmoDrawer>()
            .Field("_radius", &GizmosSphere::_radius)
            .Field("_color", &GizmosSphere::_color)
            .Field("_isWire", &GizmosSphere::_isWire);
    }

protected:
    void Draw(IDebugDraw& draw) override {
        draw.SetColor(_color);
        draw.DrawSphere(GetTransform().Position(), _radius, _isWire);
    }

private:
    float _radius = 0.1f;
    Engine::Color _color{1.0f, 0.0f, 0.0f, 1.0f};
    bool _isWire = false;
};

}  // namespace Kelvadon::Utils::GizmoDrawing
