#pragma once

#include <glm/vec2.hpp>

namespace Engine {

// An axis-aligned rectangle given by its lower-left corner and its size, in the units of the space it lives
// in (pixels for screen-space interface).
struct Rect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    glm::vec2 Min() const { return {X, Y}; }
    glm::vec2 Max() const { return {X + Width, Y + Height}; }
    glm::vec2 Size() const { return {Width, Height}; }
    glm::vec2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }

    // Edges count as inside; a rectangle of negative size contains nothing.
    bool Contains(glm::vec2 point) const {
        return point.x >= X && point.y >= Y && point.x <= X + Width && point.y <= Y + Height;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Engine
