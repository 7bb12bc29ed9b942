/*
 * Keeps a set of layers in one 32-bit value; the masks are immutable in use, as combining them
 * returns a new one.
 */
#pragma once

#include <cstdint>

namespace Engine {

constexpr int kLayerCount = 32;

// A set of the 32 physics layers: bit i set means layer i is included.
class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : _bits(bits) {}

    static constexpr LayerMask FromLayer(int layer) {
        // The range test guards the shift, which is undefined for a negative count or one of 32
        // and more. Layer 3 gives 8; layer 32 gives the empty mask.
        return LayerMask(layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u);
    }
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }

    constexpr std::uint32_t Value() const { return _bits; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (_bits & (1u << layer)) != 0;
    }
    // A layer out of range adds no bit, so the result equals this mask.
    constexpr LayerMask With(int layer) const { return LayerMask(_bits | FromLayer(layer).Value()); }

    friend constexpr bool operator==(LayerMask, LayerMask) = default;
    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask(a._bits | b._bits); }

private:
    std::uint32_t _bits = 0;
};

}  // namespace Engine
