#pragma once

#include <cstdint>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"

namespace Engine {

// 8-bit colour channels of a vertex, r, g, b, a.
using VertexColor = glm::u8vec4;

// One vertex of an interface mesh: position in the graphic's local space, colour in 8-bit channels and a
// four-component texture coordinate (x and y address the texture).
struct UIVertex {
    glm::vec3 Position{0.0f};
    VertexColor Color{255, 255, 255, 255};
    glm::vec4 Uv0{0.0f};

    friend bool operator==(const UIVertex&, const UIVertex&) = default;
};

// Each channel clamped to 0..1, times 255, rounded to the nearest integer with ties to the even one.
VertexColor ToVertexColor(const Engine::Color& color);

}  // namespace Engine
