/*
 * Formats issues as text and builds the exception that carries them, so that what() and Issues()
 * tell the same list.
 */
#include "engine/data/DataIssue.h"

namespace Engine {

std::string DataIssue::ToString() const {
    std::string text;
    if (!File.empty()) {
        text += File;
        text += ": ";
    }
    text += Path.empty() ? std::string("$") : Path;
    text += ": ";
    text += Message;
    return text;
}

std::string FormatIssues(const std::vector<DataIssue>& issues) {
    std::string text;
    for (const DataIssue& issue : issues) {
        if (!text.empty()) {
            text += '\n';
        }
        text += issue.ToString();
    }
    return text;
}

// The base is initialized before _issues, so the text is formatted before the move empties the
// parameter.
DataError::DataError(std::vector<DataIssue> issues)
    : std::runtime_error(FormatIssues(issues)), _issues(std::move(issues)) {}

DataError::DataError(DataIssue issue) : DataError(std::vector<DataIssue>{std::move(issue)}) {}

}  // namespace Engine
