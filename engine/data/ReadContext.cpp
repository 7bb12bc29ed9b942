/*
 * Builds the messages for data that cannot be read and keeps track of the place they belong to.
 * Key and Index push a step onto the path, the returned Scope pops it, and Report stores the path
 * as text beside the message, so an issue stays correct after reading moves on. Work handed to
 * Defer carries a copy of the path and runs under it in RunDeferred. The free functions keep
 * paths, library errors and JSON values short enough for a message.
 */
#include "engine/data/ReadContext.h"

#include <utility>

namespace Engine {

ReadContext::ReadContext(std::string file, UnknownKeys unknownKeys)
    : _file(std::move(file)), _unknownKeys(unknownKeys) {}

namespace {

constexpr std::size_t kPathStepsKept = 6;  // at each end of a long path
constexpr std::size_t kKeyLimit = 40;

void AppendSegment(std::string& text, const JsonPathSegment& segment) {
    if (segment.IsIndex) {
        text += '[';
        text += std::to_string(segment.Index);
        text += ']';
    } else {
        text += '.';
        text += ShortenText(segment.Key, kKeyLimit);
    }
}

}  // namespace

std::string FormatJsonPath(const std::vector<JsonPathSegment>& path) {
    std::string text = "$";
    // The threshold is 16 steps although 12 are kept, so the marker stands for at least 5 levels:
    // 17 steps leave out 17 - 12 = 5.
    const bool shorten = path.size() > 2 * kPathStepsKept + 4;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (shorten && i == kPathStepsKept) {
            const std::size_t skipped = path.size() - 2 * kPathStepsKept;
            text += "[... " + std::to_string(skipped) + " more levels ...]";
            // The loop's own increment then lands on the first of the last six: with 17 steps i
            // becomes 10 here and step 11 is written next.
            i = path.size() - kPathStepsKept - 1;
            continue;
        }
        AppendSegment(text, path[i]);
    }
    return text;
}

// The limit covers the kept part only. The dots come on top, so a cut text is limit + 3 long, 43
// with the default.
std::string ShortenText(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return std::string(text);
    }
    return std::string(text.substr(0, limit)) + "...";
}

std::string WithoutJsonLibraryPrefix(std::string_view what) {
    // Text is removed only when it starts with a bracket, and then up to the first "] "; anything
    // else comes back unchanged.
    if (auto end = what.find("] "); !what.empty() && what.front() == '[' && end != std::string_view::npos) {
        what.remove_prefix(end + 2);
    }
    return std::string(what);
}

std::string ReadContext::Path() const {
    return FormatJsonPath(_path);
}

void ReadContext::Report(std::string message) {
    _issues.push_back(DataIssue{_file, Path(), std::move(message)});
}

void ReadContext::Expected(std::string_view expectation, const nlohmann::ordered_json& found) {
    std::string message = "expected ";
    message += expectation;
    message += ", found ";
    message += DescribeJson(found);
    Report(std::move(message));
}

void ReadContext::ReportJsonFailure(const nlohmann::ordered_json::exception& failure) {
    const std::string detail = ShortenText(WithoutJsonLibraryPrefix(failure.what()), 120);
    // The two tested classes are siblings in the library, so their order does not matter; its
    // other exceptions, such as parse errors, reach the last branch.
    if (dynamic_cast<const nlohmann::ordered_json::type_error*>(&failure) != nullptr) {
        Report("expected a value of another kind here (" + detail + ")");
    } else if (dynamic_cast<const nlohmann::ordered_json::out_of_range*>(&failure) != nullptr) {
        Report("expected a value within range here (" + detail + ")");
    } else {
        Report("could not be read (" + detail + ")");
    }
}

std::vector<DataIssue> ReadContext::TakeIssues() {
    std::vector<DataIssue> issues = std::move(_issues);
    // A moved-from vector has no promised content, so it is emptied explicitly before further
    // issues are collected.
    _issues.clear();
    return issues;
}

// The step is pushed before the Scope exists, and a Scope cannot be copied, so one push is matched
// by one pop. The destructor removes whatever step is last, so scopes must end in the reverse
// order of their creation.
ReadContext::Scope ReadContext::Key(std::string_view key) {
    _path.push_back(JsonPathSegment{std::string(key), 0, false});
    return Scope(*this);
}

ReadContext::Scope ReadContext::Index(std::size_t index) {
    _path.push_back(JsonPathSegment{{}, index, true});
    return Scope(*this);
}

void ReadContext::Defer(std::function<void(ReadContext&)> action) {
    _deferred.push_back(Deferred{_path, std::move(action)});
}

void ReadContext::RunDeferred() {
    // Deferred actions may defer further actions; run until none is left.
    while (!_deferred.empty()) {
        // An action may call Defer, which would grow the vector being walked. Each round therefore
        // takes the whole list, and new actions wait for the next round.
        std::vector<Deferred> batch = std::move(_deferred);
        _deferred.clear();
        // Each action replaces the path with its own, so the caller's path is set aside for the
        // round.
        std::vector<JsonPathSegment> saved = std::move(_path);
        for (Deferred& deferred : batch) {
            _path = std::move(deferred.Path);
            deferred.Action(*this);
        }
        _path = std::move(saved);
    }
}

std::string DescribeJson(const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case nlohmann::ordered_json::value_t::object:
            return "an object";
        case nlohmann::ordered_json::value_t::array:
            return "an array";
        case nlohmann::ordered_json::value_t::null:
            return "null";
        default:
            break;
    }
    // Strings come out in quotes. The replace handler substitutes invalid UTF-8, where the
    // library's default would throw while a problem is being described.
    return ShortenText(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace Engine

namespace Engine {

namespace {

// Appends the text of `value` to `out`, stopping once `out` holds more than `limit` characters; true when
// the whole value was written. Each level of nesting writes a character first, so the recursion is never
// deeper than `limit`.
bool AppendShort(std::string& out, const nlohmann::ordered_json& value, std::size_t limit) {
    using Json = nlohmann::ordered_json;
    if (out.size() > limit) {
        return false;
    }
    if (!value.is_structured()) {
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
        return true;
    }
    const bool isObject = value.is_object();
    out += isObject ? '{' : '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) {
            out += ',';
        }
        first = false;
        if (isObject) {
            // Turning the key into a JSON value first gives it quotes and escapes.
            out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
            out += ':';
        }
        if (!AppendShort(out, *it, limit)) {
            return false;
        }
    }
    out += isObject ? '}' : ']';
    return true;
}

}  // namespace

std::string ShortJsonText(const nlohmann::ordered_json& value, std::size_t limit) {
    std::string text;
    // AppendShort can succeed and still overshoot, since a scalar is appended whole and checked
    // only afterwards. With limit 5, [1,[2,3],4] stops at "[1,[2," and becomes "[1,[2...".
    if (!AppendShort(text, value, limit) || text.size() > limit) {
        return ShortenText(text, limit);
    }
    return text;
}

}  // namespace Engine
