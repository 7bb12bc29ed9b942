/*
 * Loads a file in one go and turns each obstacle it detects on the way into a DataError placed at
 * the root path "$".
 */
#include "engine/data/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/data/DataIssue.h"

namespace Engine {

std::string ReadTextFile(const std::filesystem::path& path, const std::string& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // The type is tested before the error code, because a missing file may set that code too and
    // would then get the general message.
    if (status.type() == std::filesystem::file_type::not_found) {
        throw DataError(DataIssue{file, "$", "expected a file; there is none"});
    }
    if (status.type() == std::filesystem::file_type::directory) {
        throw DataError(DataIssue{file, "$", "expected a file; this is a folder"});
    }
    if (error) {
        throw DataError(DataIssue{file, "$", "cannot be read: " + error.message()});
    }
    // Cleared so that a value left by an earlier call is not reported as the cause.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int cause = errno;
        throw DataError(DataIssue{
            file, "$",
            cause != 0 ? std::string("cannot be read: ") + std::strerror(cause) : "cannot be read"});
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw DataError(DataIssue{file, "$", "cannot be read to the end"});
    }
    return text.str();
}

}  // namespace Engine
