#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// The runtime's shared, seedable random generator. The same seed gives the same sequence on every platform.
class Random {
public:
    explicit Random(std::uint32_t seed = 0x5EED1234u) { SetSeed(seed); }

    void SetSeed(std::uint32_t seed) { _engine.seed(seed); }
    // Uniform in [min, max], both ends included; min > max is treated as the swapped range.
    float Range(float min, float max);
    // Uniform in [min, maxExclusive); gives min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform in [0, 1], both ends included.
    float Value();
    std::uint32_t NextUInt() { return static_cast<std::uint32_t>(_engine()); }

private:
    std::mt19937 _engine;
};

}  // namespace Engine
