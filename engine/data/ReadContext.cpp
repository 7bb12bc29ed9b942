#include "engine/data/ReadContext.h"

#include <utility>

namespace Engine {

ReadContext::ReadContext(std::string file, UnknownKeys unknownKeys)
    : _file(std::move(file)), _unknownKeys(unknownKeys) {}

std::string ReadContext::Path() const {
    std::string text = "$";
    for (const Segment& segment : _path) {
        if (segment.IsIndex) {
            text += '[';
            text += std::to_string(segment.Index);
            text += ']';
        } else {
            text += '.';
            text += segment.Key;
        }
    }
    return text;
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

std::vector<DataIssue> ReadContext::TakeIssues() {
    std::vector<DataIssue> issues = std::move(_issues);
    _issues.clear();
    return issues;
}

ReadContext::Scope ReadContext::Key(std::string_view key) {
    _path.push_back(Segment{std::string(key), 0, false});
    return Scope(*this);
}

ReadContext::Scope ReadContext::Index(std::size_t index) {
    _path.push_back(Segment{{}, index, true});
    return Scope(*this);
}

void ReadContext::Defer(std::function<void(ReadContext&)> action) {
    _deferred.push_back(Deferred{_path, std::move(action)});
}

void ReadContext::RunDeferred() {
    // Deferred actions may defer further actions; run until none is left.
    while (!_deferred.empty()) {
        std::vector<Deferred> batch = std::move(_deferred);
        _deferred.clear();
        std::vector<Segment> saved = std::move(_path);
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
    std::string text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    constexpr std::size_t kLimit = 40;
    if (text.size() > kLimit) {
        text.resize(kLimit);
        text += "...";
    }
    return text;
}

}  // namespace Engine
