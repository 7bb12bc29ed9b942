/*
 * Opens a record file once and keeps the stream open, so each Append adds one line at the end.
 */
#include "engine/kits/JsonLinesFile.h"

#include <stdexcept>
#include <system_error>

namespace Engine {

JsonLinesFile::JsonLinesFile(std::filesystem::path file) : _path(std::move(file)) {
    // A bare file name has no parent folder to create.
    if (_path.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(_path.parent_path(), error);
        if (error) {
            throw std::runtime_error("cannot create the folder of record file \"" + _path.string() +
                                     "\": " + error.message());
        }
    }
    // Binary mode keeps the newline a single byte on every platform.
    _stream.open(_path, std::ios::out | std::ios::app | std::ios::binary);
    if (!_stream) {
        throw std::runtime_error("cannot open record file \"" + _path.string() + "\" for appending");
    }
}

void JsonLinesFile::Append(const nlohmann::ordered_json& line) {
    _stream << line.dump() << '\n';
    // Flushing before the check makes a failed buffered write show up in this call.
    _stream.flush();
    if (!_stream) {
        throw std::runtime_error("cannot write to record file \"" + _path.string() + "\"");
    }
}

}  // namespace Engine
