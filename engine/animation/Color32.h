#pragma once

#include <cstdint>

#include "engine/core/Color.h"

namespace Engine {

// A colour with 8-bit channels, 0..255.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    // Each channel clamped to 0..1, times 255, rounded to the nearest integer (halves to the even one).
    static Color32 FromColor(const Color& color);
    Color ToColor() const;

    friend bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace Engine
