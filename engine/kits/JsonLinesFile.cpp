#include "engine/kits/JsonLinesFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace Engine {

JsonLinesFile::JsonLinesFile(std::filesystem::path file, Log& log) : _path(std::move(file)), _log(log) {
    if (_path.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(_path.parent_path(), error);
        if (error) {
            throw std::runtime_error("cannot create the folder of record file \"" + _path.string() +
                                     "\": " + error.message());
        }
    }
    _fd = ::open(_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) {
        throw std::runtime_error("cannot open record file \"" + _path.string() + "\" for appending");
    }
}

JsonLinesFile::~JsonLinesFile() {
    if (_fd >= 0) {
        ::close(_fd);
    }
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& line) {
    return AppendLine(line.dump() + '\n');
}

bool JsonLinesFile::AppendLine(std::string_view text) {
    // Where the line starts, to take back a part of it that a failed write left.
    const off_t start = ::lseek(_fd, 0, SEEK_END);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(_fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            const std::string reason = count < 0 ? std::strerror(errno) : "nothing was written";
            if (written > 0 && (start < 0 || ::ftruncate(_fd, start) != 0)) {
                Failed(reason + "; a part of the line stays in the file");
            } else {
                Failed(reason);
            }
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

void JsonLinesFile::Failed(const std::string& reason) {
    if (_warned) {
        return;
    }
    _warned = true;
    _log.Warning("cannot write to record file \"" + _path.string() + "\": " + reason +
                 "; the record leaves out what cannot be written");
}

}  // namespace Engine
