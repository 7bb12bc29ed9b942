#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

// One problem found in designer data or in a stored file: where it is and what was expected there.
struct DataIssue {
    std::string File;     // the file the data came from; empty for text that came from elsewhere
    std::string Path;     // JSON path inside that file, "$" for the whole text, e.g. "$.Player.Currencies[1]"
    std::string Message;  // what was expected (and what was found)

    // "file: path: message" (the file part is left out when it is empty).
    std::string ToString() const;

    friend bool operator==(const DataIssue&, const DataIssue&) = default;
};

// Thrown when data cannot be read; carries every issue found, its text lists them one per line.
class DataError : public std::runtime_error {
public:
    explicit DataError(std::vector<DataIssue> issues);
    explicit DataError(DataIssue issue);

    const std::vector<DataIssue>& Issues() const { return _issues; }

private:
    std::vector<DataIssue> _issues;
};

// The issues one per line, in order.
std::string FormatIssues(const std::vector<DataIssue>& issues);

}  // namespace Engine
