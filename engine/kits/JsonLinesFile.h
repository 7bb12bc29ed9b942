#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Engine {

// A file that records one compact JSON text per line. Lines are appended to what the file already holds and
// each reaches the file before Append returns, so a record survives a crash of the run. Recording is best
// effort: a line that cannot be written (a full disk) is left out whole, never in part, and the first such
// failure is logged as one warning naming the file; the run goes on.
class JsonLinesFile {
public:
    // Opens (creating the file and its folder if needed) for appending; throws std::runtime_error naming the
    // file when it cannot be opened.
    JsonLinesFile(std::filesystem::path file, Log& log);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // Whether the line was written.
    bool Append(const nlohmann::ordered_json& line);
    // The same for a line already written as text (a JsonLine's), its line break included.
    bool AppendLine(std::string_view text);

    const std::filesystem::path& Path() const { return _path; }

private:
    void Failed(const std::string& reason);

    std::filesystem::path _path;
    Log& _log;
    int _fd = -1;
    bool _warned = false;
};

}  // namespace Engine
