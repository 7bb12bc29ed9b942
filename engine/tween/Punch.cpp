#include "engine/tween/Punch.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float PunchShare(float progress, float duration, int vibrato, float elasticity) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    if (p >= 1.0f) {
        return 0.0f;
    }
    const int swings =
        std::max(1, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.0f, duration))));
    const float phase = p * static_cast<float>(swings);
    const int swing = std::min(swings - 1, static_cast<int>(phase));
    const float reach = swing % 2 == 0 ? 1.0f : std::clamp(elasticity, 0.0f, 1.0f);
    // |sin| keeps every swing's sign fixed by its parity, so rounding never flips a swing's direction.
    const float wave = std::abs(std::sin(3.14159265358979f * phase)) * (swing % 2 == 0 ? 1.0f : -1.0f);
    return (1.0f - p) * wave * reach;
}

}  // namespace Engine
