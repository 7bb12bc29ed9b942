#pragma once

#include <array>
#include <cstdint>

namespace Engine {

// Project-wide physics settings that content fills: which layers meet, and whether queries see trigger
// colliders.
struct PhysicsProjectSettings {
    static constexpr int LayerCount = 32;

    // When false, overlaps, sphere casts and ray casts leave trigger colliders out.
    bool QueriesHitTriggers = true;

    // Row i holds the layers that layer i meets (bit j set: layers i and j collide and report trigger
    // entries). Every layer meets every layer by default. SetLayerCollision keeps the matrix symmetric.
    std::array<std::uint32_t, LayerCount> LayerCollisionMatrix = AllLayersMeet();

    // Throws std::out_of_range when a layer is outside 0..31.
    bool LayersCollide(int a, int b) const;
    void SetLayerCollision(int a, int b, bool collide);

    // True when every pair of layers reads the same both ways round.
    bool IsSymmetric() const;

    static constexpr std::array<std::uint32_t, LayerCount> AllLayersMeet() {
        std::array<std::uint32_t, LayerCount> rows{};
        rows.fill(0xFFFFFFFFu);
        return rows;
    }
};

}  // namespace Engine
