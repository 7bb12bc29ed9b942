// Whole runs of the launcher on a data folder as unlucky or hostile users leave it: a second launcher on the
// same folder, a run killed while it holds it, signals during play, a full disk, entries in the way of the
// save. Each checks the exit code, the lines and what the folder holds afterwards.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(ROBOT_SOURCE_DIR) / "content";
// The frame limit of a run that the test ends itself: far more than it plays before the test signals it
// (two levels are about 3000 frames), so that a run the test fails to end still ends.
const std::string kLongRun = "100000";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// One run of the launcher on `folder`, its output kept in files beside the folder.
class Launch {
public:
    Launch(const fs::path& folder, std::vector<std::string> arguments)
        : _out(Output(folder, "out")), _err(Output(folder, "err")) {
        arguments.insert(arguments.begin(),
                         {ROBOT_GAME, "--content", kContent.string(), "--data-dir", folder.string()});
        _pid = ::fork();
        if (_pid == 0) {
            const int out = ::open(_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(err, STDERR_FILENO);
            std::vector<char*> argv;
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~Launch() {
        if (_pid > 0 && !_waited) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
        std::error_code ignored;
        fs::remove(_out, ignored);
        fs::remove(_err, ignored);
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    void Signal(int signal) const { ::kill(_pid, signal); }

    // The exit code, 128 + N for a process that signal N ended.
    int Wait() {
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _waited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::string Out() const { return ReadText(_out); }
    std::string Err() const { return ReadText(_err); }

private:
    // Outside the folder, which may be on a full disk.
    static fs::path Output(const fs::path& folder, const char* kind) {
        return fs::path(::testing::TempDir()) /
               ("launch-" + std::to_string(::getpid()) + "-" + folder.filename().string() + "." + kind);
    }

    fs::path _out;
    fs::path _err;
    pid_t _pid = -1;
    bool _waited = false;
};

// Waits (at most a minute) until `ready` holds.
bool WaitFor(const std::function<bool()>& ready) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The start made the save file (after it took the folder).
bool Started(const fs::path& folder) {
    return fs::exists(folder / "save.kd");
}

class DataFolderRunTest : public ::testing::Test {
protected:
    DataFolderRunTest() {
        _root = fs::path(::testing::TempDir()) / ("data-folder-run-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root);
    }
    ~DataFolderRunTest() override { fs::remove_all(_root); }

    fs::path Folder(const std::string& name) const { return _root / name; }

    fs::path _root;
};

// A second launcher on a folder in use refuses to start and touches nothing; the first goes on unharmed.
TEST_F(DataFolderRunTest, ASecondLauncherOnTheSameFolderIsRefused) {
    const fs::path folder = Folder("shared");
    Launch first(folder, {"--autoplay", "--levels", "100000", "--frames", kLongRun});
    ASSERT_TRUE(WaitFor([&] { return Started(folder); }));
    const std::string before = ReadText(folder / "save.kd");

    Launch second(folder, {"--frames", "5"});
    EXPECT_EQ(second.Wait(), 2);
    EXPECT_EQ(second.Err(),
              "robot-game: the data folder " + folder.string() + " is in use by another robot-game\n");
    EXPECT_EQ(second.Out(), "");
    EXPECT_EQ(ReadText(folder / "save.kd"), before);

    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 128 + SIGTERM);
    EXPECT_NE(first.Out().find("Save successful save.kd"), std::string::npos) << first.Out();
    EXPECT_NE(ReadText(folder / "save.kd").find("\"Player\""), std::string::npos);
}

// The system drops the lock of a killed run: the next start is not blocked.
TEST_F(DataFolderRunTest, ARunKilledWhileHoldingTheFolderDoesNotBlockTheNext) {
    const fs::path folder = Folder("killed");
    Launch killed(folder, {"--frames", kLongRun});
    ASSERT_TRUE(WaitFor([&] { return Started(folder); }));
    killed.Signal(SIGKILL);
    EXPECT_EQ(killed.Wait(), 128 + SIGKILL);

    Launch next(folder, {"--frames", "5"});
    EXPECT_EQ(next.Wait(), 0) << next.Err();
    EXPECT_NE(next.Out().find("ran 5 frames"), std::string::npos);
}

// A signal is the application's quit: the run ends through the quit calls and the save, with 128 + N.
TEST_F(DataFolderRunTest, SignalsEndTheRunThroughTheQuitAndTheSave) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const fs::path folder = Folder("signal-" + std::to_string(signal));
        Launch run(folder, {"--autoplay", "--levels", "100000", "--frames", kLongRun});
        // During play, after two levels were won.
        ASSERT_TRUE(WaitFor(
            [&] { return CountOf(ReadText(folder / "publisher-kit.jsonl"), "LevelCompleted") >= 2; }));
        run.Signal(signal);
        EXPECT_EQ(run.Wait(), 128 + signal) << run.Err();
        const std::string out = run.Out();
        EXPECT_NE(out.find("Save successful save.kd\n"), std::string::npos) << out;
        EXPECT_NE(out.find("robot-game: quit on signal " + std::to_string(signal) + "\n"), std::string::npos);
        // Every level won in the run is in the saved profile.
        const int won = CountOf(ReadText(folder / "publisher-kit.jsonl"), "LevelCompleted");
        EXPECT_NE(ReadText(folder / "save.kd")
                      .find("{\"Player\":{\"CompletedLevels\":" + std::to_string(won) + ","),
                  std::string::npos)
            << ReadText(folder / "save.kd") << " after " << won << " levels won";
    }
}

// Something in the way of the save's files or of the lock stops the start with exit 2 and one line naming
// it, before anything is played or written.
TEST_F(DataFolderRunTest, AnEntryInTheWayStopsTheStart) {
    struct Case {
        const char* name;
        bool link;  // a symbolic link (to a file outside) instead of a folder
        std::string line;
    };
    const std::vector<Case> cases = {
        {"save.kd", false, "<D>/save.kd is a folder, where the save keeps a file; move it out of the way"},
        {"save.kd.tmp", false,
         "<D>/save.kd.tmp is a folder, where the save keeps a file; move it out of the way"},
        {"save.kd.bak", false,
         "<D>/save.kd.bak is a folder, where the save keeps a file; move it out of the way"},
        {"robot-game.lock", false, "<D>/robot-game.lock: Is a directory"},
        {"robot-game.lock", true, "<D>/robot-game.lock is a symbolic link, which is not followed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.link ? " as a link" : " as a folder"));
        const fs::path folder = Folder(std::string("in-the-way-") + c.name + (c.link ? "-link" : ""));
        fs::create_directories(folder);
        if (c.link) {
            std::ofstream(_root / "outside.txt") << "precious";
            fs::create_symlink(_root / "outside.txt", folder / c.name);
        } else {
            fs::create_directories(folder / c.name / "inside");
        }
        Launch run(folder, {"--frames", "5"});
        EXPECT_EQ(run.Wait(), 2);
        std::string line = c.line;
        line.replace(line.find("<D>"), 3, folder.string());
        EXPECT_EQ(run.Err(),
                  "robot-game: cannot use the data folder " + folder.string() + ": " + line + "\n");
        if (c.link) {
            EXPECT_EQ(ReadText(_root / "outside.txt"), "precious");
        }
    }
}

// A quit save that fails (the disk is full) ends the run with exit 1 after its error lines; the kits'
// records, best effort, warn once each and keep no part of a line.
TEST_F(DataFolderRunTest, AFailedQuitSaveExitsOne) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a small filesystem needs root";
    }
    const fs::path disk = Folder("disk");
    fs::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small filesystem here: " << std::strerror(errno);
    }
    struct Unmount {
        fs::path Path;
        ~Unmount() { ::umount(Path.c_str()); }
    } unmount{disk};
    const fs::path folder = disk / "data";
    fs::create_directories(folder);
    {
        std::ofstream fill(disk / "fill", std::ios::binary);
        const std::string block(4096, 'f');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    Launch run(folder, {"--frames", "200"});
    EXPECT_EQ(run.Wait(), 1);
    const std::string err = run.Err();
    EXPECT_NE(err.find("error: Failed to write to " + (folder / "save.kd.tmp").string() +
                       " with exception No space left on device\n"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("error: robot-game: the profile could not be saved at the end of the run\n"),
              std::string::npos)
        << err;
    for (const char* kit : {"publisher-kit.jsonl", "analytics-service-kit.jsonl"}) {
        EXPECT_EQ(
            CountOf(err, std::string("warning: cannot write to record file \"") + (folder / kit).string()), 1)
            << err;
        const std::string records = ReadText(folder / kit);
        EXPECT_TRUE(records.empty() || records.back() == '\n') << "a part of a line stayed in " << kit;
    }
    EXPECT_EQ(run.Out().find("Save successful"), std::string::npos);
}

}  // namespace
