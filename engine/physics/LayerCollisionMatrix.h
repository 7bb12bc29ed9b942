#pragma once

#include <array>
#include <cstdint>

#include "engine/data/Schema.h"

namespace Engine {

// Which of the 32 physics layers meet: colliders on layers that do not meet neither collide nor report
// trigger entries to each other. Every layer meets every layer until told otherwise; the matrix is always
// symmetric. In designer data it is the list of layer pairs that do not meet: [[8, 9], [8, 8]].
class LayerCollisionMatrix {
public:
    static constexpr int LayerCount = 32;

    // Throw std::out_of_range for a layer outside 0..31.
    bool Collide(int a, int b) const;
    void SetCollide(int a, int b, bool collide);

    // The layers that `layer` meets, as a 32-bit layer mask.
    std::uint32_t RowMask(int layer) const;

    bool operator==(const LayerCollisionMatrix&) const = default;

private:
    std::array<std::uint32_t, LayerCount> _rows = [] {
        std::array<std::uint32_t, LayerCount> rows{};
        rows.fill(0xFFFFFFFFu);
        return rows;
    }();
};

template <>
struct JsonCodec<LayerCollisionMatrix> {
    static nlohmann::ordered_json Write(const LayerCollisionMatrix& matrix);
    static void Read(LayerCollisionMatrix& matrix, const nlohmann::ordered_json& json, ReadContext& context);
};

}  // namespace Engine
