#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/NameHash.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace Engine {

// A material as the game sees it: named colour properties, addressed by the id of the property name
// (PropertyToId, the same in every run). A colour that was never set reads as opaque white.
class Material final : public Object {
public:
    static constexpr std::string_view kMainColorProperty = "_BaseColor";

    explicit Material(std::string name = "Material") : Object(std::move(name)) {}
    Material(const Material& other) = default;

    static std::int32_t PropertyToId(std::string_view name) { return HashName(name); }

    bool HasColor(std::int32_t id) const;
    Color GetColor(std::int32_t id) const;
    void SetColor(std::int32_t id, const Color& color);
    Color GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
    void SetColor(std::string_view name, const Color& color) { SetColor(PropertyToId(name), color); }

    // The main colour: property "_BaseColor".
    Color MainColor() const { return GetColor(kMainColorProperty); }
    void SetMainColor(const Color& color) { SetColor(kMainColorProperty, color); }

private:
    std::vector<std::pair<std::int32_t, Color>> _colors;
};

}  // namespace Engine
