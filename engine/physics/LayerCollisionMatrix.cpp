/*
 * Stores which physics layers meet as one 32-bit row per layer and converts that table to and from
 * JSON. Bit b of row a says whether a meets b, and SetCollide changes both rows so the table stays
 * symmetric.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <stdexcept>
#include <string>

namespace Engine {

namespace {

void CheckLayer(int layer) {
    if (layer < 0 || layer >= LayerCollisionMatrix::LayerCount) {
        throw std::out_of_range("physics layer " + std::to_string(layer) + " is outside 0..31");
    }
}

// The range is tested on the 64-bit value because Read narrows to int afterwards: 4294967304 would
// otherwise come out as layer 8.
bool IsLayer(const nlohmann::ordered_json& json) {
    return json.is_number_integer() && json.get<std::int64_t>() >= 0 &&
           json.get<std::int64_t>() < LayerCollisionMatrix::LayerCount;
}

}  // namespace

bool LayerCollisionMatrix::Collide(int a, int b) const {
    CheckLayer(a);
    CheckLayer(b);
    return ((_rows[static_cast<std::size_t>(a)] >> b) & 1u) != 0;
}

// For (8, 9, false) this clears bit 9 of row 8 and bit 8 of row 9; with a equal to b both writes
// hit the same bit.
void LayerCollisionMatrix::SetCollide(int a, int b, bool collide) {
    CheckLayer(a);
    CheckLayer(b);
    auto set = [collide](std::uint32_t& row, int bit) {
        const std::uint32_t mask = 1u << bit;
        row = collide ? (row | mask) : (row & ~mask);
    };
    set(_rows[static_cast<std::size_t>(a)], b);
    set(_rows[static_cast<std::size_t>(b)], a);
}

std::uint32_t LayerCollisionMatrix::RowMask(int layer) const {
    CheckLayer(layer);
    return _rows[static_cast<std::size_t>(layer)];
}

nlohmann::ordered_json JsonCodec<LayerCollisionMatrix>::Write(const LayerCollisionMatrix& matrix) {
    nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
    for (int a = 0; a < LayerCollisionMatrix::LayerCount; ++a) {
        // Starting at a writes a pair once, smaller layer first, and still covers a layer paired
        // with itself.
        for (int b = a; b < LayerCollisionMatrix::LayerCount; ++b) {
            if (!matrix.Collide(a, b)) {
                pairs.push_back(nlohmann::ordered_json::array({a, b}));
            }
        }
    }
    return pairs;
}

void JsonCodec<LayerCollisionMatrix>::Read(LayerCollisionMatrix& matrix, const nlohmann::ordered_json& json,
                                           ReadContext& context) {
    if (!json.is_array()) {
        context.Expected("an array of layer pairs that do not meet, such as [[8, 9]]", json);
        return;
    }
    // Starts with all layers meeting, so unlisted pairs meet. One bad entry leaves matrix as it
    // was, but the loop goes on to report the others.
    LayerCollisionMatrix read;
    bool valid = true;
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto scope = context.Index(i);
        const auto& pair = json[i];
        if (!pair.is_array() || pair.size() != 2 || !IsLayer(pair[0]) || !IsLayer(pair[1])) {
            context.Expected("a pair of layers [a, b], each 0 to 31", pair);
            valid = false;
            continue;
        }
        read.SetCollide(pair[0].get<int>(), pair[1].get<int>(), false);
    }
    if (valid) {
        matrix = read;
    }
}

}  // namespace Engine
