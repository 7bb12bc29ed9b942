/*
 * Builds an ordered JSON tree from parser events, attaching each value directly to its place under
 * one root. A stack of open containers drives this: start events attach a container and push it, a
 * key event prepares the slot for the next value, and end events pop. An event that returns false
 * stops the parse, having first recorded a path and a message, which Parse then throws as one
 * issue. The same stack supplies the JSON path for those messages.
 */
#include "engine/data/JsonDocumentBuilder.h"

#include <algorithm>
#include <utility>

#include "engine/data/DataIssue.h"

namespace Engine {

namespace {

// "line 3, column 14" of the character at `offset` (both counted from 1).
std::string LineAndColumn(std::string_view text, std::size_t offset) {
    // An offset past the end is reported as the position just after the last character.
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// Where the (kMaxJsonDepth + 1)-th level of nesting opens, outside strings.
std::size_t TooDeepOffset(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                return i;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return text.size();
}

constexpr int kNumberOverflow = 406;  // nlohmann's out_of_range id for a number beyond a double
constexpr std::size_t kMessageLimit = 200;

}  // namespace

JsonDocumentBuilder::Json JsonDocumentBuilder::Parse(std::string_view text, const std::string& file) {
    JsonDocumentBuilder builder(text);
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        throw DataError(DataIssue{file, "$", "expected JSON text, found nothing"});
    }
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        // Each event that returns false has filled in the failure first, so there is a message to
        // throw here.
        builder.Refuse(file);
    }
    // The parser takes a NUL byte for the end of the text; whatever follows it is not JSON.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        throw DataError(DataIssue{
            file, "$",
            "expected nothing after the JSON text, found a NUL byte at " + LineAndColumn(text, nul)});
    }
    return std::move(builder._root);
}

// Attaches a value at the current position and returns its address in the tree. That address stays
// valid while a container is open, because its parent gains no further elements until it is
// closed.
JsonDocumentBuilder::Json* JsonDocumentBuilder::Place(Json value) {
    if (_open.empty()) {
        _root = std::move(value);
        // A scalar root is complete at once; an array or object is complete only when Leave closes
        // it.
        _rootDone = !_root.is_structured();
        return &_root;
    }
    Open& top = _open.back();
    if (top.Value->is_array()) {
        top.Value->push_back(std::move(value));
        return &top.Value->back();
    }
    *top.Slot = std::move(value);
    Json* placed = top.Slot;
    // For a container the slot stays set until Leave, so PathHere can still name the key that
    // leads into it.
    if (!placed->is_structured()) {
        top.Slot = nullptr;  // the key's value is complete
    }
    return placed;
}

bool JsonDocumentBuilder::Enter(Json container) {
    // Checked before placing: with 512 containers open, the 513th is refused and never enters the
    // tree.
    if (_open.size() >= kMaxJsonDepth) {
        _failurePath = PathHere();
        _failure = "expected JSON nested at most " + std::to_string(kMaxJsonDepth) +
                   " levels deep (arrays and objects); it goes deeper at " +
                   LineAndColumn(_text, TooDeepOffset(_text));
        return false;
    }
    Json* placed = Place(std::move(container));
    _open.push_back(Open{placed, nullptr, {}});
    return true;
}

bool JsonDocumentBuilder::Leave() {
    _open.pop_back();
    if (_open.empty()) {
        _rootDone = true;
    } else {
        // The closed container was the value of its parent's key, so that key is finished too. For
        // a parent array the slot is null already.
        _open.back().Slot = nullptr;
    }
    return true;
}

std::vector<JsonPathSegment> JsonDocumentBuilder::PathHere() const {
    std::vector<JsonPathSegment> path;
    for (std::size_t i = 0; i < _open.size(); ++i) {
        const Open& open = _open[i];
        const bool innermost = i + 1 == _open.size();
        if (open.Value->is_array()) {
            // An open container below this one is the array's last element.
            const std::size_t size = open.Value->size();
            // In the innermost array the size is the index of the element about to be read: after
            // two elements of a root array, the path ends in index 2.
            path.push_back(JsonPathSegment{{}, innermost ? size : size - 1, true});
        } else if (open.Slot != nullptr) {
            path.push_back(JsonPathSegment{open.Key, 0, false});
        }
    }
    return path;
}

void JsonDocumentBuilder::Refuse(const std::string& file) const {
    throw DataError(DataIssue{file, FormatJsonPath(_failurePath), _failure});
}

bool JsonDocumentBuilder::null() {
    Place(nullptr);
    return true;
}

bool JsonDocumentBuilder::boolean(bool value) {
    Place(value);
    return true;
}

bool JsonDocumentBuilder::number_integer(Json::number_integer_t value) {
    Place(value);
    return true;
}

bool JsonDocumentBuilder::number_unsigned(Json::number_unsigned_t value) {
    Place(value);
    return true;
}

bool JsonDocumentBuilder::number_float(Json::number_float_t value, const Json::string_t& /*text*/) {
    Place(value);
    return true;
}

// The parser hands over its string as mutable, so the text can be moved into the tree instead of
// copied.
bool JsonDocumentBuilder::string(Json::string_t& value) {
    Place(std::move(value));
    return true;
}

// JSON text has no binary values; the SAX interface requires this event nonetheless.
bool JsonDocumentBuilder::binary(Json::binary_t& value) {
    Place(Json::binary(std::move(value)));
    return true;
}

bool JsonDocumentBuilder::start_object(std::size_t /*elements*/) {
    return Enter(Json::object());
}

bool JsonDocumentBuilder::key(Json::string_t& value) {
    Open& top = _open.back();
    // A key given twice would let the later value win unseen.
    if (top.Value->contains(value)) {
        _failurePath = PathHere();
        _failurePath.push_back(JsonPathSegment{value, 0, false});
        _failure = "expected each key once in an object, found \"" + ShortenText(value) + "\" again";
        return false;
    }
    // Creates the entry as null, to be overwritten by Place. This must come before the key is
    // moved from on the next line.
    top.Slot = &(*top.Value)[value];
    top.Key = std::move(value);
    return true;
}

bool JsonDocumentBuilder::end_object() {
    return Leave();
}

bool JsonDocumentBuilder::start_array(std::size_t /*elements*/) {
    return Enter(Json::array());
}

bool JsonDocumentBuilder::end_array() {
    return Leave();
}

bool JsonDocumentBuilder::parse_error(std::size_t position, const std::string& lastToken,
                                      const Json::exception& error) {
    _failurePath = PathHere();
    // The position lies just after the token. In "[1e999]" it is 6 and the token has 5 characters,
    // so the number starts at offset 1, column 2. The comparison keeps the unsigned subtraction
    // from wrapping.
    const std::size_t tokenStart = position >= lastToken.size() ? position - lastToken.size() : 0;
    // Tested ahead of the other cases because the text is well-formed here and only the value is
    // out of range.
    if (error.id == kNumberOverflow) {
        _failure = "expected a number within the range of a double (about \u00b11.8e308), found " +
                   ShortenText(lastToken) + " at " + LineAndColumn(_text, tokenStart);
    } else if (_rootDone) {
        _failurePath.clear();
        // `position` counts the characters read, the first one after the JSON text included.
        _failure = "expected nothing after the JSON text, found more at " +
                   LineAndColumn(_text, position > 0 ? position - 1 : 0);
    } else {
        _failure =
            ShortenText("expected valid JSON: " + WithoutJsonLibraryPrefix(error.what()), kMessageLimit);
    }
    return false;
}

}  // namespace Engine
