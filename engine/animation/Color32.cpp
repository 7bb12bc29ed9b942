/*
 * Converts colours between float and 8-bit channels; a byte turned into a float and back keeps its
 * value.
 */
#include "engine/animation/Color32.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
std::uint8_t Channel(float value) {
    // Clamping first keeps the cast in range; 0.5 scales to 127.5 and rounds to 128.
    const float scaled = std::clamp(value, 0.0f, 1.0f) * 255.0f;
    return static_cast<std::uint8_t>(std::nearbyint(scaled));
}
}  // namespace

Color32 Color32::FromColor(const Color& color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

Color Color32::ToColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace Engine
