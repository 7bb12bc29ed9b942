/*
 * Reads, writes, moves, copies and links files under the persistent data folder of the current
 * runtime. Each operation checks the given names before it touches the disk, and reports failure
 * by returning false, with the reason in the game log. A source that does not exist makes move,
 * copy and link return false without a log line, while loading creates it empty. Writes go to a
 * temporary name first and are renamed into place, so a reader sees either the old contents or the
 * new ones. Helpers return an empty optional for success and a reason otherwise.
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

std::string LastError() {
    return std::strerror(errno);
}

// Why a name cannot be used, or nothing.
std::optional<std::string> NameProblem(const std::string& fileName) {
    const std::filesystem::path name(fileName);
    // A name ending in a separator, such as "saves/", has no file name part and is refused here as
    // well.
    if (fileName.empty() || !name.has_filename()) {
        return std::string("the file name is empty");
    }
    if (name.is_absolute() || name.has_root_path()) {
        return std::string("the file name must be relative to the persistent data folder");
    }
    // Whole path parts are compared, so "a..b" passes, while "a/../b" is refused even though it
    // would resolve inside the folder.
    for (const std::filesystem::path& part : name) {
        if (part == "..") {
            return std::string("the file name must stay inside the persistent data folder");
        }
    }
    return std::nullopt;
}

bool PathExists(const std::filesystem::path& path) {
    struct stat info {};
    // lstat looks at the entry itself, so a link whose target is missing still counts as existing.
    // Any lstat failure counts as not existing.
    return ::lstat(path.c_str(), &info) == 0;
}

// Why an entry that exists cannot be read as a file, or nothing. A symbolic link is never followed: it could
// lead out of the data folder.
std::optional<std::string> NotAFile(const struct stat& info) {
    if (S_ISLNK(info.st_mode)) {
        return std::string("it is a symbolic link, which is not followed");
    }
    if (S_ISDIR(info.st_mode)) {
        return std::string(std::strerror(EISDIR));
    }
    if (!S_ISREG(info.st_mode)) {
        return std::string("it is not a regular file");
    }
    return std::nullopt;
}

// Reads the whole file; gives the failure's text or nothing.
std::optional<std::string> ReadWhole(const std::filesystem::path& path, std::string& out) {
    out.clear();
    // Not following a link, and not waiting on a pipe planted under the name.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // O_NOFOLLOW makes open fail with ELOOP when the last path part is a link; the clearer
        // text replaces the system's.
        if (errno == ELOOP) {
            return std::string("it is a symbolic link, which is not followed");
        }
        return LastError();
    }
    struct stat info {};
    // The check is made on the open descriptor, so it describes the very entry that is read below,
    // even if the name is replaced meanwhile. It is needed because a folder can be opened
    // read-only without an error.
    if (::fstat(fd, &info) != 0) {
        // The text is taken before close, which may change errno.
        std::string error = LastError();
        ::close(fd);
        return error;
    }
    if (auto problem = NotAFile(info)) {
        ::close(fd);
        return problem;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::string error = LastError();
            ::close(fd);
            // Drops the part already read, so a failure never hands back truncated text.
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
    while (written < text.size()) {
        // write may accept fewer bytes than asked. If 100 of 250 bytes are taken, the next turn
        // continues at offset 100 with 150 left.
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
    // A bare file name has an empty parent path, which stands for the current folder.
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

// A failure and the entry it concerns.
struct Failure {
    std::filesystem::path Path;
    std::string Reason;
};

// Removes what a run that was stopped may have left under a temporary name, without following it.
std::optional<Failure> RemoveLeftover(const std::filesystem::path& temporary) {
    // Having nothing to remove is the normal case. A folder under the temporary name cannot be
    // unlinked and is reported as a failure.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        return Failure{temporary, LastError()};
    }
    return std::nullopt;
}

// Writes a fresh "<path>.tmp" (never an entry that was there: a link planted under that name is removed, not
// followed), flushes it, renames it over `path` and flushes the folder.
std::optional<Failure> ReplaceAtomically(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path temporary = FileManager::TemporaryPathOf(path);
    if (auto failure = RemoveLeftover(temporary)) {
        return failure;
    }
    // O_EXCL makes the open fail if an entry has appeared under the name since the removal, so the
    // file written is always a new one.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Failure{temporary, LastError()};
    }
    std::optional<Failure> failure;
    if (auto error = WriteAll(fd, text)) {
        failure = Failure{temporary, *error};
    }
    // The contents must reach the disk before the rename. Otherwise a crash could leave the final
    // name pointing at a file whose data was never stored.
    if (!failure && ::fsync(fd) != 0) {
        failure = Failure{temporary, LastError()};
    }
    // The descriptor is closed on every path, but a close error is recorded only when no earlier
    // failure explains more.
    if (::close(fd) != 0 && !failure) {
        failure = Failure{temporary, LastError()};
    }
    if (!failure && ::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = Failure{path, LastError()};
    }
    // Up to here `path` still has its old contents, so only the temporary file needs removing.
    if (failure) {
        ::unlink(temporary.c_str());
        return failure;
    }
    // At this point the new contents are already in place. A failure here means only that the
    // rename may not survive a crash, yet the caller still gets false.
    if (auto error = SyncFolder(path.parent_path())) {
        return Failure{path, *error};
    }
    return std::nullopt;
}

// Whether a hard link failed only because the folder's filesystem has none (or none more for this file).
bool LinksUnsupported(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EXDEV || error == EMLINK ||
           error == ENOSYS;
}

void ReadFailed(const std::filesystem::path& path, const std::string& reason) {
    GameLog().Error(fmt::format("Failed to read from {0} with exception {1}", path.string(), reason));
}

void WriteFailed(const std::filesystem::path& path, const std::string& reason) {
    GameLog().Error(fmt::format("Failed to write to {0} with exception {1}", path.string(), reason));
}

}  // namespace

std::filesystem::path FileManager::PathOf(const std::string& fileName) {
    // Joins without checking: an absolute name would replace the folder altogether. Callers
    // therefore have to apply NameProblem before using the path on disk.
    return Engine::Runtime::RequireCurrent().App().PersistentDataPath() / fileName;
}

std::filesystem::path FileManager::TemporaryPathOf(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    // Adds to the whole name instead of replacing the extension, so "save.json" becomes
    // "save.json.tmp" in the same folder, where a rename can stay within one filesystem.
    temporary += ".tmp";
    return temporary;
}

std::optional<std::string> FileManager::EntryInTheWay(const std::string& fileName) {
    if (NameProblem(fileName)) {
        return std::nullopt;
    }
    struct stat info {};
    if (::lstat(PathOf(fileName).c_str(), &info) != 0) {
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        return std::string("a folder");
    }
    // Regular files and links are not reported, since a rename can replace either of them. An
    // unusable name or a missing entry also gives nothing.
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
        return std::string("an entry that is not a regular file");
    }
    return std::nullopt;
}

bool FileManager::Exists(const std::string& fileName) {
    return !NameProblem(fileName) && PathExists(PathOf(fileName));
}

bool FileManager::LoadFromFile(const std::string& fileName, std::string& result) {
    result.clear();
    const std::filesystem::path path = PathOf(fileName);
    // The path was built first only so that the log message can show it.
    if (auto problem = NameProblem(fileName)) {
        ReadFailed(path, *problem);
        return false;
    }
    if (!PathExists(path)) {
        // A missing file is created empty, so a first load succeeds with empty text. EEXIST means
        // that something else created the entry in between, and it is then read like any other.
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
    if (!PathExists(from)) {
        return false;
    }
    // rename replaces an existing destination in one step.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return moveFailed(LastError());
    }
    // The file has already moved when this fails, so false does not prove that the old name still
    // exists.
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
    if (auto failure = ReplaceAtomically(path, fileContents)) {
        WriteFailed(failure->Path, failure->Reason);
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
    // WriteToFile checks the new name and replaces the destination atomically. The source is read
    // completely beforehand, so a read error leaves the destination untouched.
    return WriteToFile(newFileName, text);
}

bool FileManager::LinkFile(const std::string& fileName, const std::string& newFileName) {
    const std::filesystem::path from = PathOf(fileName);
    const std::filesystem::path to = PathOf(newFileName);
    if (auto problem = NameProblem(fileName)) {
        ReadFailed(from, *problem);
        return false;
    }
    if (auto problem = NameProblem(newFileName)) {
        WriteFailed(to, *problem);
        return false;
    }
    struct stat info {};
    if (::lstat(from.c_str(), &info) != 0) {
        return false;
    }
    // Only a regular file is linked; a link or a folder under the source name is refused with a
    // logged reason.
    if (auto problem = NotAFile(info)) {
        ReadFailed(from, *problem);
        return false;
    }
    // The new name is made complete under a temporary name and then renamed into place in one step.
    const std::filesystem::path temporary = TemporaryPathOf(to);
    if (auto failure = RemoveLeftover(temporary)) {
        WriteFailed(failure->Path, failure->Reason);
        return false;
    }
    // Both names then share one file. WriteToFile replaces a name instead of writing into the
    // file, so a later save under one name leaves the other's contents as they were.
    if (::link(from.c_str(), temporary.c_str()) != 0) {
        if (LinksUnsupported(errno)) {
            // The copy gives the new name the same contents, at the cost of reading and writing
            // them all.
            return CopyFile(fileName, newFileName);
        }
        WriteFailed(temporary, LastError());
        return false;
    }
    if (::rename(temporary.c_str(), to.c_str()) != 0) {
        WriteFailed(to, LastError());
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace Kelvadon::Core::SavingService
