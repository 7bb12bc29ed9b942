#include "engine/kits/JsonLine.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include <nlohmann/json.hpp>

namespace Engine {

JsonLine& JsonLine::Start() {
    _text.clear();
    _text.push_back('{');
    _first = true;
    return *this;
}

JsonLine& JsonLine::Field(std::string_view key, std::int64_t value) {
    Key(key);
    char digits[24];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    static_cast<void>(error);  // every 64-bit integer fits
    _text.append(digits, end);
    return *this;
}

JsonLine& JsonLine::Field(std::string_view key, std::string_view value) {
    Key(key);
    Quoted(value);
    return *this;
}

std::string_view JsonLine::Finish() {
    _text.append("}\n");
    return _text;
}

void JsonLine::Key(std::string_view key) {
    if (!_first) {
        _text.push_back(',');
    }
    _first = false;
    Quoted(key);
    _text.push_back(':');
}

void JsonLine::Quoted(std::string_view text) {
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        // UTF-8 beyond ASCII: nlohmann's own escaping, and its refusal of malformed text.
        _text.append(nlohmann::ordered_json(std::string(text)).dump());
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    _text.push_back('"');
    for (const char c : text) {
        switch (c) {
            case '"':
                _text.append("\\\"");
                break;
            case '\\':
                _text.append("\\\\");
                break;
            case '\b':
                _text.append("\\b");
                break;
            case '\f':
                _text.append("\\f");
                break;
            case '\n':
                _text.append("\\n");
                break;
            case '\r':
                _text.append("\\r");
                break;
            case '\t':
                _text.append("\\t");
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    const auto code = static_cast<unsigned char>(c);
                    _text.append("\\u00");
                    _text.push_back(kHex[code >> 4]);
                    _text.push_back(kHex[code & 0xF]);
                } else {
                    _text.push_back(c);
                }
        }
    }
    _text.push_back('"');
}

}  // namespace Engine
