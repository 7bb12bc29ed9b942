/*
 * Derives floats and bounded integers from raw 32-bit draws of one generator, so each call that
 * draws shifts the sequence for all later ones.
 */
#include "engine/core/Random.h"

namespace Engine {

float Random::Value() {
    return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Scales the draw without a modulo: for a span of 6, a draw of 2147483648 gives 3.
    const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(offset));
}

}  // namespace Engine
