#include "engine/animation/Material.h"

namespace Engine {

bool Material::HasColor(std::int32_t id) const {
    for (const auto& [key, value] : _colors) {
        if (key == id) {
            return true;
        }
    }
    return false;
}

Color Material::GetColor(std::int32_t id) const {
    for (const auto& [key, value] : _colors) {
        if (key == id) {
            return value;
        }
    }
    return Color::White();
}

void Material::SetColor(std::int32_t id, const Color& color) {
    for (auto& [key, value] : _colors) {
        if (key == id) {
            value = color;
            return;
        }
    }
    _colors.emplace_back(id, color);
}

}  // namespace Engine
