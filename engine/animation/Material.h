#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/NameHash.h"
#include "engine/core/Color.h"
#include "engine/data/Asset.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"

namespace Engine {

// One colour of a material, under its property name (or, set by id alone, under that id).
struct MaterialColor {
    std::string Name;
    Engine::Color Value = Engine::Color::White();
    bool HasId = false;
    std::int32_t Id = 0;

    std::int32_t PropertyId() const { return HasId ? Id : HashName(Name); }

    static void Describe(Schema<MaterialColor>& schema) {
        schema.Field("Name", &MaterialColor::Name).Field("Value", &MaterialColor::Value);
    }
};

// A designer asset: a material as the game sees it, named colour properties addressed by the id of the
// property name (PropertyToId, the same in every run). A colour that was never set reads as opaque white.
// Designer field: "Colors" ([{"Name": "_BaseColor", "Value": [r, g, b, a]}, ...]).
class Material final : public Asset {
public:
    static constexpr std::string_view kMainColorProperty = "_BaseColor";

    Material() = default;
    explicit Material(std::string name) { SetName(std::move(name)); }
    Material(const Material& other) = default;

    static std::int32_t PropertyToId(std::string_view name) { return HashName(name); }

    bool HasColor(std::int32_t id) const { return Find(id) != nullptr; }
    Color GetColor(std::int32_t id) const;
    void SetColor(std::int32_t id, const Color& color);
    Color GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
    void SetColor(std::string_view name, const Color& color);

    // The main colour: property "_BaseColor".
    Color MainColor() const { return GetColor(kMainColorProperty); }
    void SetMainColor(const Color& color) { SetColor(kMainColorProperty, color); }

    static void Describe(Schema<Material>& schema) { schema.Field("Colors", &Material::_colors); }

private:
    MaterialColor* Find(std::int32_t id);
    const MaterialColor* Find(std::int32_t id) const;

    std::vector<MaterialColor> _colors;
};

}  // namespace Engine
