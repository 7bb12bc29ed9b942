#pragma once

#include <cstdint>

namespace Engine {

// A colour with 8-bit channels, 0..255.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace Engine
