#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/DataIssue.h"

namespace Engine {

class AssetDatabase;
class TypeRegistry;
class LocalIdTable;

// One step of a JSON path: a key of an object or an index of an array.
struct JsonPathSegment {
    std::string Key;
    std::size_t Index = 0;
    bool IsIndex = false;
};

// The text of a path, "$.Player.Currencies[1].Amount". Messages stay short however deep the data: a path of
// more than 16 steps keeps its first and last 6 with the number left out between them, and a long key is
// shortened.
std::string FormatJsonPath(const std::vector<JsonPathSegment>& path);

// `text` cut to `limit` characters with "..." after it when it is longer.
std::string ShortenText(std::string_view text, std::size_t limit = 40);

// The text of a JSON library error without the library's "[json.exception.type_error.302] " prefix.
std::string WithoutJsonLibraryPrefix(std::string_view what);

// What to do with a key that the record has no field for.
enum class UnknownKeys {
    Ignore,  // stored files that must stay readable across versions (the save file)
    Report,  // designer data being validated
};

// The state of one read: the file, the JSON path being read, the issues found so far and the services that
// fields referring to other things need (the asset database, the type registry, the ids of a template).
// Reading never stops at the first problem: a field that cannot be read is reported and left as it was.
class ReadContext {
public:
    explicit ReadContext(std::string file = {}, UnknownKeys unknownKeys = UnknownKeys::Report);

    const std::string& File() const { return _file; }
    UnknownKeys UnknownKeyPolicy() const { return _unknownKeys; }

    // The JSON path of the value being read, e.g. "$.Player.Currencies[1].Amount".
    std::string Path() const;

    // Records an issue at the current path.
    void Report(std::string message);
    // Records "expected <expectation>, found <value>" at the current path.
    void Expected(std::string_view expectation, const nlohmann::ordered_json& found);
    // Records, in our words, a failure the JSON library raised while the value at the current path was read
    // (a value of another type, out of range).
    void ReportJsonFailure(const nlohmann::ordered_json::exception& failure);

    const std::vector<DataIssue>& Issues() const { return _issues; }
    bool HasIssues() const { return !_issues.empty(); }
    std::vector<DataIssue> TakeIssues();

    // Steps into a key or an element for the lifetime of the returned scope.
    class Scope {
    public:
        explicit Scope(ReadContext& context) : _context(&context) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { _context->_path.pop_back(); }

    private:
        ReadContext* _context;
    };
    [[nodiscard]] Scope Key(std::string_view key);
    [[nodiscard]] Scope Index(std::size_t index);

    // Runs `action` later, from RunDeferred, with the path as it is now (used to resolve references once
    // every object of a template exists).
    void Defer(std::function<void(ReadContext&)> action);
    void RunDeferred();

    // Services for fields that refer to assets, component types or objects of the same template/scene.
    AssetDatabase* Assets = nullptr;
    const TypeRegistry* Types = nullptr;
    LocalIdTable* LocalIds = nullptr;
    // Set while content is validated: references are followed and checked (a template reference loads the
    // template to check the component its root carries).
    bool Validating = false;

private:
    struct Deferred {
        std::vector<JsonPathSegment> Path;
        std::function<void(ReadContext&)> Action;
    };

    std::string _file;
    UnknownKeys _unknownKeys;
    std::vector<JsonPathSegment> _path;
    std::vector<DataIssue> _issues;
    std::vector<Deferred> _deferred;
};

// A short description of a JSON value for messages: scalars as their text (shortened), "an object",
// "an array", "null".
std::string DescribeJson(const nlohmann::ordered_json& value);

// The compact text of a JSON value cut to about `limit` characters ("[1,[2,3],{\"a\":..."): written only as
// far as it is shown, so a huge or deeply nested value costs no more than a small one.
std::string ShortJsonText(const nlohmann::ordered_json& value, std::size_t limit = 40);

}  // namespace Engine
