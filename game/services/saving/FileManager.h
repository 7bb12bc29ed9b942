#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Kelvadon::Core::SavingService {

// File operations inside the application's persistent data folder (of the current runtime). A name is a
// path relative to that folder; a name that would leave it (absolute, or with "..") is refused like any
// other failure. Failures give false and write one error line:
//   "Failed to read from {path} with exception {reason}"
//   "Failed to write to {path} with exception {reason}"
//   "Failed to move file from {path} to {path} with exception {reason}"
// Writes and moves replace their target atomically and reach the disk before they return: a crash leaves
// either the old file or the new one, never a part of it. A write always makes a fresh temporary file
// ("<name>.tmp"): whatever was left under that name (a file of a write that was stopped, a planted link) is
// removed first, never followed. Reads never follow a symbolic link (it could lead out of the folder): a
// link is refused like a file that cannot be read.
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
    // Makes the file reachable under the new name as well, replacing a file there in one step, without
    // rewriting it: a hard link, copied (as CopyFile) only where the folder's filesystem has no links. A
    // missing source gives false at once, without a line. The new name reaches the disk with the next write's
    // flush of the folder.
    static bool LinkFile(const std::string& fileName, const std::string& newFileName);
    // Whether something exists under the name (without creating it).
    static bool Exists(const std::string& fileName);

    // What is under the name when it is something no write can replace and no read can use (a folder, a
    // device, a pipe), as "a folder" or "an entry that is not a regular file"; nothing when the name is free,
    // a file or a link.
    static std::optional<std::string> EntryInTheWay(const std::string& fileName);

    // The full path of a name: the persistent data folder joined with it.
    static std::filesystem::path PathOf(const std::string& fileName);
    // The temporary file a write of `path` goes through.
    static std::filesystem::path TemporaryPathOf(const std::filesystem::path& path);
};

}  // namespace Kelvadon::Core::SavingService
