#pragma once

#include <filesystem>
#include <string>

namespace Kelvadon::Core::SavingService {

// File operations inside the application's persistent data folder (of the current runtime). A name is a
// path relative to that folder; a name that would leave it (absolute, or with "..") is refused like any
// other failure. Failures give false and write one error line:
//   "Failed to read from {path} with exception {reason}"
//   "Failed to write to {path} with exception {reason}"
//   "Failed to move file from {path} to {path} with exception {reason}"
// Writes and moves replace their target atomically and reach the disk before they return: a crash leaves
// either the old file or the new one, never a part of it.
class FileManager {
public:
    FileManager() = delete;

    // Reads the whole file into `result`; a missing file is created empty first (and reads as empty text).
    // On failure `result` is empty.
    static bool LoadFromFile(const std::string& fileName, std::string& result);
    // Moves the file to the new name, replacing a file there. A missing source gives false at once, without
    // a line and without touching the destination.
    static bool MoveFile(const std::string& fileName, const std::string& newFileName);
    // Makes `fileContents` the whole content of the file (UTF-8, no byte-order mark): written to a temporary
    // file in the same folder, flushed to the disk, then renamed over the file.
    static bool WriteToFile(const std::string& fileName, const std::string& fileContents);
    // Copies the file to the new name (written like WriteToFile). A missing source gives false at once,
    // without a line.
    static bool CopyFile(const std::string& fileName, const std::string& newFileName);
    // Whether something exists under the name (without creating it).
    static bool Exists(const std::string& fileName);

    // The full path of a name: the persistent data folder joined with it.
    static std::filesystem::path PathOf(const std::string& fileName);
};

}  // namespace Kelvadon::Core::SavingService
