#include "engine/data/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/data/FieldCodecs.h"
#include "engine/data/JsonDocumentBuilder.h"

namespace Engine {

nlohmann::ordered_json FloatToJson(float value) {
    if (!std::isfinite(value)) {
        // JSON has no infinities or NaN; nlohmann writes them as null.
        return nullptr;
    }
    // The shortest decimal that reads back to this float, held as the double nearest to that decimal:
    // the writer then prints that same short decimal, and a reader parses it as a double and narrows it.
    // For a few floats that double narrows to a neighbour (double rounding); those are written as the
    // exact double value of the float instead, which always narrows back.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value);
    *result.ptr = '\0';
    const double shortest = std::strtod(buffer, nullptr);
    if (static_cast<float>(shortest) == value) {
        return shortest;
    }
    return static_cast<double>(value);
}

std::string DumpCompact(const nlohmann::ordered_json& json) {
    return json.dump();
}

bool IsBlankText(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            return false;
        }
    }
    return true;
}

nlohmann::ordered_json ParseJson(std::string_view text, const std::string& file) {
    return JsonDocumentBuilder::Parse(text, file);
}

}  // namespace Engine
