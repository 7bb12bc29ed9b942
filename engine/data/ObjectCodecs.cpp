/*
 * Converts colours, layer masks and rotations between engine values and designer JSON. The readers
 * share one rule: on bad input they report to the context and leave the field as it was. To keep
 * it, they parse into a local value first and assign it once the whole input has proved good.
 */
#include "engine/data/ObjectCodecs.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "engine/data/FieldCodecs.h"
#include "engine/data/TypeRegistry.h"

namespace Engine {

// Falls back to the demangled C++ name when the context has no type registry.
std::string DisplayTypeName(const ReadContext& context, const std::type_info& type) {
    if (context.Types != nullptr) {
        return context.Types->DisplayName(type);
    }
    return DemangledName(type);
}

nlohmann::ordered_json JsonCodec<Color>::Write(const Color& value) {
    return nlohmann::ordered_json::array(
        {FloatToJson(value.r), FloatToJson(value.g), FloatToJson(value.b), FloatToJson(value.a)});
}

namespace {
// Reads "#RRGGBB" or "#RRGGBBAA" and writes to out on success alone. "#FF8000" gives 255/255 = 1,
// 128/255 = about 0.502 and 0, with alpha staying 1.
bool ParseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    float channels[4] = {0, 0, 0, 1};
    // The accepted lengths, 7 and 9, leave whole pairs after the '#', so text[i + 1] is in range
    // and c stays below 4.
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        // Both digits are checked first because stoi skips leading spaces, accepts a sign and
        // throws when it finds no number. The cast matters since isxdigit is undefined for
        // negative char values.
        if (!std::isxdigit(static_cast<unsigned char>(text[i])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 1]))) {
            return false;
        }
        channels[c] = static_cast<float>(std::stoi(text.substr(i, 2), nullptr, 16)) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}
}  // namespace

void JsonCodec<Color>::Read(Color& value, const nlohmann::ordered_json& json, ReadContext& context) {
    constexpr const char* kExpectation =
        "a colour: [r, g, b, a] or [r, g, b] with channels 0..1, or \"#RRGGBB\"";
    if (json.is_string()) {
        Color parsed;
        if (ParseHexColor(json.get<std::string>(), parsed)) {
            value = parsed;
        } else {
            context.Expected(kExpectation, json);
        }
        return;
    }
    if (!json.is_array() || (json.size() != 3 && json.size() != 4)) {
        context.Expected(kExpectation, json);
        return;
    }
    float channels[4] = {0, 0, 0, 1};
    // The float codec returns no status, so a grown issue count is how a bad channel shows. All
    // channels are still read, so several bad ones can be reported at once.
    const std::size_t issuesBefore = context.Issues().size();
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto scope = context.Index(i);
        JsonCodec<float>::Read(channels[i], json[i], context);
    }
    if (context.Issues().size() == issuesBefore) {
        value = Color(channels[0], channels[1], channels[2], channels[3]);
    }
}

nlohmann::ordered_json JsonCodec<LayerMask>::Write(const LayerMask& value) {
    return value.Value();
}

// An array is collected into a local mask, and the first bad entry ends the read with the field
// untouched. A plain number must fit 32 bits, so it is compared as 64-bit before being narrowed.
void JsonCodec<LayerMask>::Read(LayerMask& value, const nlohmann::ordered_json& json, ReadContext& context) {
    if (json.is_array()) {
        LayerMask mask;
        for (std::size_t i = 0; i < json.size(); ++i) {
            const auto& layer = json[i];
            if (!layer.is_number_integer() || layer.get<std::int64_t>() < 0 ||
                layer.get<std::int64_t>() >= kLayerCount) {
                auto scope = context.Index(i);
                context.Expected("a layer number 0..31", layer);
                return;
            }
            mask = mask.With(static_cast<int>(layer.get<std::int64_t>()));
        }
        value = mask;
        return;
    }
    if (json.is_number_integer() && json.get<std::int64_t>() >= 0 &&
        json.get<std::int64_t>() <= 0xFFFFFFFFll) {
        value = LayerMask(static_cast<std::uint32_t>(json.get<std::int64_t>()));
        return;
    }
    context.Expected("a layer mask: its 32-bit value or an array of layer numbers 0..31", json);
}

nlohmann::ordered_json JsonCodec<glm::quat>::Write(const glm::quat& value) {
    return JsonCodec<glm::vec3>::Write(QuatToEuler(value));
}

// The length is checked here so that the message speaks of Euler angles; problems within the three
// numbers are left to the vec3 codec. The angles are converted just when that codec has added no
// issue.
void JsonCodec<glm::quat>::Read(glm::quat& value, const nlohmann::ordered_json& json, ReadContext& context) {
    if (!json.is_array() || json.size() != 3) {
        context.Expected("Euler angles in degrees, [x, y, z]", json);
        return;
    }
    glm::vec3 degrees(0.0f);
    const std::size_t issuesBefore = context.Issues().size();
    JsonCodec<glm::vec3>::Read(degrees, json, context);
    if (context.Issues().size() == issuesBefore) {
        value = EulerToQuat(degrees);
    }
}

}  // namespace Engine
