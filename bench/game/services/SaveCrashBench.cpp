// The save file under SIGKILL, at scale: save-crash-bench [--kills N] [--seed S] [--max-lifetime-us U]
// [--folder DIR]. A child saves the profile in a loop and is killed at random moments; after each kill a
// fresh save service must read the last complete save (or the one completed just before the kill) from the
// save file itself. Prints the counts and exits 0 when every start read a complete save without the backup,
// 1 otherwise, 2 for a wrong flag.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "tests/game/services/saving/SaveCrashLoop.h"

namespace {

int Usage(const std::string& problem) {
    std::cerr << "save-crash-bench: " << problem << '\n'
              << "usage: save-crash-bench [--kills N] [--seed S] [--max-lifetime-us U] [--folder DIR]\n";
    return 2;
}

bool ParseNumber(std::string_view text, long long& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const std::string copy(text);
    out = std::strtoll(copy.c_str(), &end, 10);
    return end != nullptr && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    SaveCrash::Options options;
    options.Kills = 1000;
    std::filesystem::path folder;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) {
            return Usage("flag " + std::string(flag) + " expects a value");
        }
        const std::string_view value = argv[++i];
        long long number = 0;
        if (flag == "--folder") {
            folder = std::string(value);
        } else if (!ParseNumber(value, number) || number > 100000000) {
            return Usage("flag " + std::string(flag) + " expects a whole number, found \"" +
                         std::string(value) + "\"");
        } else if (flag == "--kills") {
            options.Kills = static_cast<int>(number);
        } else if (flag == "--seed") {
            options.Seed = static_cast<std::uint32_t>(number);
        } else if (flag == "--max-lifetime-us") {
            options.MaxLifetimeMicroseconds = static_cast<int>(number);
        } else {
            return Usage("unknown flag " + std::string(flag));
        }
    }
    ServicesTest::TemporaryFolder temporary;
    options.Folder = folder.empty() ? temporary.Path() / "data" : folder;
    const SaveCrash::Result result = SaveCrash::Run(options);
    std::cout << "kills: " << result.Kills << '\n'
              << "saves completed by the children: " << result.AcknowledgedSaves << '\n'
              << "starts that read the last reported save: " << result.ReadLastAcknowledged << '\n'
              << "starts that read the save completed just before the kill: " << result.ReadOneAfter << '\n'
              << "starts that read the backup: " << result.ReadFromBackup << '\n'
              << "kills inside a write (a temporary file left): " << result.KilledInsideAWrite << '\n'
              << "last save read: " << result.HighestSave << '\n'
              << "failures: " << result.Failures.size() << '\n'
              << "seconds: " << result.Seconds << '\n'
              << "one save (measured first), ms: " << result.SaveMilliseconds << '\n'
              << "longest child lifetime, us: " << result.MaxLifetimeMicroseconds << '\n';
    for (const std::string& failure : result.Failures) {
        std::cout << "  " << failure << '\n';
    }
    return result.Failures.empty() && result.Kills == options.Kills && result.ReadFromBackup == 0 ? 0 : 1;
}
