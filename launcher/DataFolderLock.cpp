/*
 * Holds the data folder by keeping a descriptor with an exclusive flock open, since closing it is
 * what gives the lock up.
 */
#include "launcher/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Launcher {

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) {
        ::close(_fd);
    }
}

std::optional<std::string> DataFolderLock::Take(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FileName;
    // Not through a link planted under the name; not inherited by programs the game starts.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        return "cannot use the data folder " + folder.string() + ": " + file.string() +
               (error == ELOOP ? std::string(" is a symbolic link, which is not followed")
                               : ": " + std::string(std::strerror(error)));
    }
    int result = 0;
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK; only a call broken off by
    // a signal is repeated.
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Kept before close, which may overwrite errno and so change the reason given below.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return "the data folder " + folder.string() + " is in use by another robot-game";
        }
        return "cannot lock the data folder " + folder.string() + ": " + std::strerror(error);
    }
    // Stored only once the lock is held; the failing paths leave _fd alone, so the destructor has
    // nothing of theirs to close.
    _fd = fd;
    return std::nullopt;
}

}  // namespace Launcher
