#include "engine/physics/PhysicsProjectSettings.h"

#include <stdexcept>
#include <string>

namespace Engine {

namespace {

void CheckLayer(int layer) {
    if (layer < 0 || layer >= PhysicsProjectSettings::LayerCount) {
        throw std::out_of_range("physics layer " + std::to_string(layer) + " is outside 0..31");
    }
}

}  // namespace

bool PhysicsProjectSettings::LayersCollide(int a, int b) const {
    CheckLayer(a);
    CheckLayer(b);
    return (LayerCollisionMatrix[static_cast<std::size_t>(a)] >> b) & 1u;
}

void PhysicsProjectSettings::SetLayerCollision(int a, int b, bool collide) {
    CheckLayer(a);
    CheckLayer(b);
    auto set = [collide](std::uint32_t& row, int bit) {
        const std::uint32_t mask = 1u << bit;
        row = collide ? (row | mask) : (row & ~mask);
    };
    set(LayerCollisionMatrix[static_cast<std::size_t>(a)], b);
    set(LayerCollisionMatrix[static_cast<std::size_t>(b)], a);
}

bool PhysicsProjectSettings::IsSymmetric() const {
    for (int a = 0; a < LayerCount; ++a) {
        for (int b = a + 1; b < LayerCount; ++b) {
            if (LayersCollide(a, b) != LayersCollide(b, a)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace Engine
