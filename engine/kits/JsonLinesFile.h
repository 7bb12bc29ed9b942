#pragma once

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace Engine {

// A file that records one compact JSON text per line. Lines are appended to what the file already holds and
// each reaches the file before Append returns, so a record survives a crash of the run.
class JsonLinesFile {
public:
    // Opens (creating the file and its folder if needed) for appending; throws std::runtime_error naming the
    // file when it cannot be opened.
    explicit JsonLinesFile(std::filesystem::path file);

    void Append(const nlohmann::ordered_json& line);

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
    std::ofstream _stream;
};

}  // namespace Engine
