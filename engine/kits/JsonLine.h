#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// One compact JSON object written field by field into text the line keeps from one record to the next, so
// that a record allocates nothing once one as long has been written. The text is byte for byte what
// nlohmann::ordered_json's dump() gives for the same fields in the same order (strings escaped the same
// way; one with bytes beyond ASCII is handed to nlohmann as it is, which checks its UTF-8).
class JsonLine {
public:
    // Starts a new object; the text of the last one is gone.
    JsonLine& Start();
    JsonLine& Field(std::string_view key, std::int64_t value);
    JsonLine& Field(std::string_view key, std::string_view value);
    // Closes the object and gives its text with a line break at the end.
    std::string_view Finish();

private:
    void Key(std::string_view key);
    void Quoted(std::string_view text);

    std::string _text;
    bool _first = true;
};

}  // namespace Engine
