#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace Kelvadon::Utils::GizmoDrawing {

// Where debug shapes are drawn: a designer tool's view of a scene. The running game never draws them.
class IDebugDraw {
public:
    virtual ~IDebugDraw() = default;
    virtual void SetColor(const Engine::Color& color) = 0;
    // Axis-aligned cube of `size` around `center`.
    virtual void DrawCube(const glm::vec3& center, const glm::vec3& size, bool wire) = 0;
    virtual void DrawSphere(const glm::vec3& center, float radius, bool wire) = 0;
};

}  // namespace Kelvadon::Utils::GizmoDrawing
