// What a save costs on this disk: FileSaveService::SaveAll against a bare write and flush of the same bytes
// in the same folder, and against the save as it was before its backup became a hard link (the previous
// save copied into a fresh backup file, then the new one written, each replaced atomically). The three
// alternate within every iteration, so that the disk's moods fall on all of them alike; the counters give
// each one's median in milliseconds and the ratios to the bare write.
//
//   save_cost_bench [--benchmark_min_time=...]; the folder is a fresh one under the temporary folder, or
//   the one in SAVE_COST_FOLDER (to measure another disk).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/services/saving/FileManager.h"
#include "tests/game/services/saving/SaveCrashLoop.h"

namespace {

using Clock = std::chrono::steady_clock;
using Kelvadon::Core::SavingService::FileManager;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The bare floor: the bytes written to a file of the folder and flushed to the disk.
void BareWrite(const std::filesystem::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        ::fsync(fd) != 0) {
        std::abort();
    }
    ::close(fd);
}

template <class F>
double Milliseconds(F&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_SaveAgainstABareWrite(benchmark::State& state) {
    ServicesTest::TemporaryFolder temporary;
    const char* given = std::getenv("SAVE_COST_FOLDER");
    const std::filesystem::path folder =
        given != nullptr && *given != '\0' ? std::filesystem::path(given) : temporary.Path() / "data";
    std::filesystem::create_directories(folder);
    SaveCrash::SavingGame game(folder);
    Kelvadon::Core::SavingService::SaveSettings& settings = game.Settings;
    Kelvadon::Core::SavingService::FileSaveService& service = game.Service;
    // The files of the earlier form of the save, under names of their own in the same folder.
    const std::string earlierSave = "earlier.kd";
    const std::string earlierBackup = "earlier.kd.bak";
    std::vector<double> saves;
    std::vector<double> earlier;
    std::vector<double> bare;
    int n = 0;
    for (auto _ : state) {
        SaveCrash::ApplyProfile(settings.SaveData.Player, ++n);
        const std::string text = settings.SaveData.ToJson();
        const double save = Milliseconds([&] { service.SaveAll(); });
        earlier.push_back(Milliseconds([&] {
            FileManager::CopyFile(earlierSave, earlierBackup);
            FileManager::WriteToFile(earlierSave, text);
        }));
        bare.push_back(Milliseconds([&] { BareWrite(folder / "bare.kd", text); }));
        saves.push_back(save);
        state.SetIterationTime(save / 1000.0);
    }
    if (service.LastSaveFailed()) {
        state.SkipWithError("a save failed");
        return;
    }
    const double floor = Median(bare);
    state.counters["save_ms"] = Median(saves);
    state.counters["earlier_save_ms"] = Median(earlier);
    state.counters["bare_write_ms"] = floor;
    state.counters["save_to_bare"] = floor > 0.0 ? Median(saves) / floor : 0.0;
    state.counters["earlier_to_bare"] = floor > 0.0 ? Median(earlier) / floor : 0.0;
}
BENCHMARK(BM_SaveAgainstABareWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
