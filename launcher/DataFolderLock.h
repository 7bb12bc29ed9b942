#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Launcher {

// Holds the persistent data folder for this process: an advisory lock (flock) on the lock file in the folder,
// kept until the object goes. The system drops the lock with the process, so a run that was killed never
// blocks the next start.
class DataFolderLock {
public:
    static constexpr const char* FileName = "robot-game.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock without waiting. Gives why it cannot be taken (another process holds it, or the lock
    // file cannot be made), or nothing once it is held.
    std::optional<std::string> Take(const std::filesystem::path& folder);

private:
    int _fd = -1;
};

}  // namespace Launcher
