/*
 * Finds and stores colours by property id, so one set by name is also found by the hash of that
 * name.
 */
#include "engine/animation/Material.h"

namespace Engine {

// Properties are few (a handful per material): a search is cheaper than a map.
MaterialColor* Material::Find(std::int32_t id) {
    for (MaterialColor& color : _colors) {
        if (color.PropertyId() == id) {
            return &color;
        }
    }
    return nullptr;
}

const MaterialColor* Material::Find(std::int32_t id) const {
    return const_cast<Material*>(this)->Find(id);
}

Color Material::GetColor(std::int32_t id) const {
    const MaterialColor* found = Find(id);
    return found ? found->Value : Color::White();
}

void Material::SetColor(std::int32_t id, const Color& color) {
    if (MaterialColor* found = Find(id)) {
        found->Value = color;
        return;
    }
    // A name cannot be recovered from its hash, so the entry stores the id itself and sets HasId.
    _colors.push_back({"", color, true, id});
}

void Material::SetColor(std::string_view name, const Color& color) {
    if (MaterialColor* found = Find(PropertyToId(name))) {
        found->Value = color;
        return;
    }
    // HasId is false here, so PropertyId hashes the stored name.
    _colors.push_back({std::string(name), color, false, 0});
}

}  // namespace Engine
