#pragma once

// Runs robot-game as a user would, in a child process, and gives its exit and what it wrote to stderr.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace LauncherTest {

// The user runs without rights are tested as.
constexpr uid_t kNobody = 65534;

struct Outcome {
    int Exit = -1;       // the exit status, or 128 + the signal that ended the program
    std::string Errors;  // what the program wrote to stderr
};

// Runs `program` with `arguments`, as the unprivileged user when `unprivileged` (the program must then be
// where that user can run it). Its stdout is dropped.
inline Outcome RunLauncher(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           bool unprivileged = false) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        if (unprivileged && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            _exit(126);
        }
        std::vector<char*> argv;
        const std::string name = program.string();
        argv.push_back(const_cast<char*>(name.c_str()));
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(name.c_str(), argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    Outcome outcome;
    char buffer[4096];
    for (ssize_t read = 0; (read = ::read(pipeEnds[0], buffer, sizeof(buffer))) > 0;) {
        outcome.Errors.append(buffer, static_cast<std::size_t>(read));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    outcome.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

}  // namespace LauncherTest
