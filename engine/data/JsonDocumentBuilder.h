#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/ReadContext.h"

namespace Engine {

// The deepest nesting of arrays and objects that JSON text from outside may have. Deeper text is refused
// before anything walks it, so nothing that reads a document can be driven past the stack.
inline constexpr std::size_t kMaxJsonDepth = 512;

// Builds a document from JSON text under the limits every outside file keeps: nesting at most
// kMaxJsonDepth deep, numbers within the range of a double, each key once in its object, nothing after the
// JSON text. Any refusal throws
// DataError naming the file, the JSON path reached and what was wrong there, in one issue.
//
// The public members are the events of nlohmann's SAX parser; only Parse is meant to be called.
class JsonDocumentBuilder {
public:
    using Json = nlohmann::ordered_json;

    static Json Parse(std::string_view text, const std::string& file);

    bool null();
    bool boolean(bool value);
    bool number_integer(Json::number_integer_t value);
    bool number_unsigned(Json::number_unsigned_t value);
    bool number_float(Json::number_float_t value, const Json::string_t& text);
    bool string(Json::string_t& value);
    bool binary(Json::binary_t& value);
    bool start_object(std::size_t elements);
    bool key(Json::string_t& value);
    bool end_object();
    bool start_array(std::size_t elements);
    bool end_array();
    bool parse_error(std::size_t position, const std::string& lastToken, const Json::exception& error);

private:
    explicit JsonDocumentBuilder(std::string_view text) : _text(text) {}

    struct Open {
        Json* Value = nullptr;
        Json* Slot = nullptr;  // in an object: the value of the key just read
        std::string Key;
    };

    Json* Place(Json value);
    bool Enter(Json container);
    bool Leave();
    std::vector<JsonPathSegment> PathHere() const;
    [[noreturn]] void Refuse(const std::string& file) const;

    std::string_view _text;
    Json _root;
    std::vector<Open> _open;
    bool _rootDone = false;
    // The first problem: where it was, what it was; set when the parse stops early.
    std::vector<JsonPathSegment> _failurePath;
    std::string _failure;
};

}  // namespace Engine
