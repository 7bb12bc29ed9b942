/*
 * Blends colours and turns them into hex text; both work on plain floats and neither changes its
 * inputs.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace Engine {

Color Color::Lerp(const Color& from, const Color& to, float t) {
    // A t outside 0..1 gives an end colour, never one beyond it.
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

namespace {
int ToByte(float channel) {
    // std::nearbyint rounds with the current mode, which is round-half-to-even by default.
    const float scaled = std::nearbyint(channel * 255.0f);
    // Clamping comes before the cast because converting a float that int cannot hold is undefined.
    return static_cast<int>(std::clamp(scaled, 0.0f, 255.0f));
}
}  // namespace

std::string Color::ToHexRgb() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(6, '0');
    const int channels[3] = {ToByte(r), ToByte(g), ToByte(b)};
    for (int i = 0; i < 3; ++i) {
        // The high four bits give the first digit, the low four the second: 0.5 scales to 127.5,
        // rounds to 128 and prints as 80.
        text[i * 2] = kDigits[channels[i] >> 4];
        text[i * 2 + 1] = kDigits[channels[i] & 0xF];
    }
    return text;
}

}  // namespace Engine
