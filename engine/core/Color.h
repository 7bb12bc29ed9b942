#pragma once

#include <glm/vec4.hpp>
#include <string>

namespace Engine {

// A colour with float channels, nominally 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    static Color Lerp(const Color& from, const Color& to, float t);

    // Six upper-case hex digits RRGGBB: each channel times 255, rounded half to even, clamped to 0..255.
    std::string ToHexRgb() const;

    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace Engine
