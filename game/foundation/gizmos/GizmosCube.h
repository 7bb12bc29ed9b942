#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "game/foundation/gizmos/GizmoDrawer.h"

namespace Kelvadon::Utils::GizmoDrawing {

// An axis-aligned cube of _size around the object's world position (its rotation and scale are ignored).
class GizmosCube : public GizmoDrawer {
public:
    GizmosCube() = default;

    static void Describe(Engine::Schema<GizmosCube>& schema) {
        schema.Inherit<GizmoDrawer>()
            .Field("_color", &GizmosCube::_color)
            .Field("_size", &GizmosCube::_size)
            .Field("_isWire", &GizmosCube::_isWire);
    }

protected:
    void Draw(IDebugDraw& draw) override {
        draw.SetColor(_color);
        draw.DrawCube(GetTransform().Position(), _size, _isWire);
    }

private:
    Engine::Color _color{};
    glm::vec3 _size{0.0f};
    bool _isWire = false;
};

}  // namespace Kelvadon::Utils::GizmoDrawing
