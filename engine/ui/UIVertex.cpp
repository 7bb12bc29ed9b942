/*
 * Converts float colours to 8-bit channels.
 */
#include "engine/ui/UIVertex.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
std::uint8_t ToChannel(float value) {
    // Clamping would let NaN through, and converting NaN to an integer is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    const float scaled = std::clamp(value, 0.0f, 1.0f) * 255.0f;
    const float floor = std::floor(scaled);
    const float fraction = scaled - floor;
    float rounded = floor;
    // 0.5 scales to 127.5 and goes up to the even 128, while 126.5 would stay at 126.
    if (fraction > 0.5f || (fraction == 0.5f && std::fmod(floor, 2.0f) != 0.0f)) {
        rounded = floor + 1.0f;
    }
    return static_cast<std::uint8_t>(rounded);
}
}  // namespace

VertexColor ToVertexColor(const Engine::Color& color) {
    return {ToChannel(color.r), ToChannel(color.g), ToChannel(color.b), ToChannel(color.a)};
}

}  // namespace Engine
