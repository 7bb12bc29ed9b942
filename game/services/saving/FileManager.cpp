/*
 * Turns relative file names into paths under the persistent data folder and reads, writes, moves
 * or copies files there with POSIX calls. The internal helpers report failure as an optional text,
 * where an empty optional means success; the public operations log that text and return false. A
 * copy is a whole read followed by the ordinary write, so the content passes through memory. No
 * state is kept between calls.
 */
#include "game/services/saving/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Runtime.h"

namespace Kelvadon::Core::SavingService {

namespace {

Engine::Log& GameLog() {
    return Engine::Runtime::RequireCurrent().GetLog();
}

// Call this straight after the failing call, because a later system call may overwrite errno.
std::string LastError() {
    return std::strerror(errno);
}

// Why a name cannot be used, or nothing.
std::optional<std::string> NameProblem(const std::string& fileName) {
    const std::filesystem::path name(fileName);
    // A name ending in a separator, such as "saves/", has no file part and is refused here as
    // well.
    if (fileName.empty() || !name.has_filename()) {
        return std::string("the file name is empty");
    }
    if (name.is_absolute() || name.has_root_path()) {
        return std::string("the file name must be relative to the persistent data folder");
    }
    // Compared part by part, so "a/../b" is refused while "a..b" is an ordinary name.
    for (const std::filesystem::path& part : name) {
        if (part == "..") {
            return std::string("the file name must stay inside the persistent data folder");
        }
    }
    return std::nullopt;
}

bool PathExists(const std::filesystem::path& path) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link whose target is gone still counts as
    // existing. A failure of any kind, not just a missing entry, gives false.
    return ::lstat(path.c_str(), &info) == 0;
}

// Reads the whole file; gives the failure's text or nothing.
std::optional<std::string> ReadWhole(const std::filesystem::path& path, std::string& out) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return LastError();
    }
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            // A signal interrupted the read before data arrived; trying again loses nothing.
            if (errno == EINTR) {
                continue;
            }
            // The text is taken before close, which may change errno.
            std::string error = LastError();
            ::close(fd);
            // Drops the blocks read so far, so a caller does not get part of a file.
            out.clear();
            return error;
        }
        if (count == 0) {
            break;
        }
        out.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return std::nullopt;
}

std::optional<std::string> WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    // One write may take fewer bytes than asked. With 10000 bytes and a first write of 4096, the
    // next starts at offset 4096 and asks for 5904. Empty text skips the loop.
    while (written < text.size()) {
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return LastError();
        }
        written += static_cast<std::size_t>(count);
    }
    return std::nullopt;
}

// Flushes the folder's entries (a rename) to the disk. Filesystems that cannot sync a folder are not an
// error.
std::optional<std::string> SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the working directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return LastError();
    }
    std::optional<std::string> error;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
        error = LastError();
    }
    ::close(fd);
    return error;
}

// Writes to "<path>.tmp", flushes it, renames it over `path` and flushes the folder.
std::optional<std::string> ReplaceAtomically(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    // The temporary file sits beside the target because rename cannot cross filesystems.
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return LastError();
    }
    std::optional<std::string> error = WriteAll(fd, text);
    // The content must be on the disk before the rename; otherwise a crash could leave the new
    // name pointing at incomplete data.
    if (!error && ::fsync(fd) != 0) {
        error = LastError();
    }
    // The descriptor is closed even after an earlier error, and the first error is the one kept.
    if (::close(fd) != 0 && !error) {
        error = LastError();
    }
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = LastError();
    }
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    return SyncFolder(path.parent_path());
}

void ReadFailed(const std::filesystem::path& path, const std::string& reason) {
    GameLog().Error(fmt::format("Failed to read from {0} with exception {1}", path.string(), reason));
}

void WriteFailed(const std::filesystem::path& path, const std::string& reason) {
    GameLog().Error(fmt::format("Failed to write to {0} with exception {1}", path.string(), reason));
}

}  // namespace

std::filesystem::path FileManager::PathOf(const std::string& fileName) {
    return Engine::Runtime::RequireCurrent().App().PersistentDataPath() / fileName;
}

bool FileManager::Exists(const std::string& fileName) {
    // The name is judged first, so a refused name counts as absent without the disk being touched.
    return !NameProblem(fileName) && PathExists(PathOf(fileName));
}

bool FileManager::LoadFromFile(const std::string& fileName, std::string& result) {
    result.clear();
    // The path is built before the name check only so that the error line can show it; nothing is
    // opened until the name has passed.
    const std::filesystem::path path = PathOf(fileName);
    if (auto problem = NameProblem(fileName)) {
        ReadFailed(path, *problem);
        return false;
    }
    if (!PathExists(path)) {
        // O_EXCL makes creation fail if another process made the file since the check above; that
        // case is not an error and goes on to the read. Folders are not created, so a missing
        // parent folder fails here.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) {
            ReadFailed(path, LastError());
            return false;
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    if (auto error = ReadWhole(path, result)) {
        ReadFailed(path, *error);
        return false;
    }
    return true;
}

bool FileManager::MoveFile(const std::string& fileName, const std::string& newFileName) {
    const std::filesystem::path from = PathOf(fileName);
    const std::filesystem::path to = PathOf(newFileName);
    const auto moveFailed = [&](const std::string& reason) {
        GameLog().Error(fmt::format("Failed to move file from {0} to {1} with exception {2}", from.string(),
                                    to.string(), reason));
        return false;
    };
    if (auto problem = NameProblem(fileName)) {
        return moveFailed(*problem);
    }
    if (auto problem = NameProblem(newFileName)) {
        return moveFailed(*problem);
    }
    // Checked after both names, so a bad destination name is logged even when the source is
    // missing.
    if (!PathExists(from)) {
        return false;
    }
    // rename replaces an existing destination in one step.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return moveFailed(LastError());
    }
    if (auto error = SyncFolder(to.parent_path())) {
        return moveFailed(*error);
    }
    return true;
}

bool FileManager::WriteToFile(const std::string& fileName, const std::string& fileContents) {
    const std::filesystem::path path = PathOf(fileName);
    if (auto problem = NameProblem(fileName)) {
        WriteFailed(path, *problem);
        return false;
    }
    if (auto error = ReplaceAtomically(path, fileContents)) {
        WriteFailed(path, *error);
        return false;
    }
    return true;
}

bool FileManager::CopyFile(const std::string& fileName, const std::string& newFileName) {
    const std::filesystem::path from = PathOf(fileName);
    if (auto problem = NameProblem(fileName)) {
        ReadFailed(from, *problem);
        return false;
    }
    if (!PathExists(from)) {
        return false;
    }
    std::string text;
    if (auto error = ReadWhole(from, text)) {
        ReadFailed(from, *error);
        return false;
    }
    // The destination name is checked in there, so a bad one is logged as a write failure, after
    // the source has been read.
    return WriteToFile(newFileName, text);
}

}  // namespace Kelvadon::Core::SavingService
