#pragma once

// The save file under SIGKILL: a child process changes the profile and saves in a loop; the parent kills it
// at random (seeded) moments and after each kill reads the folder with a fresh save service, as the next
// start of the game would. Shared by the crash test and bench/game/services/SaveCrashBench.

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/services/currencies/CurrenciesSettings.h"
#include "game/services/resources/AssetSystemResourceProvider.h"
#include "game/services/saving/FileSaveService.h"
#include "game/services/saving/PlayerData.h"
#include "game/services/saving/SaveSettings.h"
#include "tests/game/services/TemporaryFolder.h"

namespace SaveCrash {

struct Options {
    std::filesystem::path Folder;  // the persistent data folder (made when missing)
    int Kills = 200;
    std::uint32_t Seed = 20261226;
    // Each child runs for a random time of 0 to this many microseconds before it is killed; 0: measured on
    // this machine, as the time a start takes plus three saves, so that kills land before, inside and
    // between saves whatever the disk's speed.
    int MaxLifetimeMicroseconds = 0;
};

struct Result {
    int Kills = 0;
    int HighestSave = 0;        // the number of the last save the folder held
    int AcknowledgedSaves = 0;  // saves the children reported complete
    int ReadLastAcknowledged = 0;
    int ReadOneAfter = 0;  // the save in flight had completed before the kill
    int ReadFromBackup = 0;
    int KilledInsideAWrite = 0;  // a temporary file of an unfinished write was left behind
    std::vector<std::string> Failures;
    double Seconds = 0.0;
    int MaxLifetimeMicroseconds = 0;  // as used
    double SaveMilliseconds = 0.0;    // one save on this machine, measured before the kills
};

// The profile of save number n: every field follows from n, so a mixture of two saves is detected.
inline void ApplyProfile(Kelvadon::Game::Player::PlayerData& player, int n) {
    player.CompletedLevels = n;
    player.LicenseAccept = n % 2 == 1;
    player.TimeInGame.TimeInGame = static_cast<float>(n) * 0.1f;
    player.TimeInGame.TargetTime = static_cast<float>(n) + 0.5f;
    player.SetCollectedUnits(n * 3);
    player.SetSelectedRobotIndex(n % 7);
}

inline bool MatchesProfile(const Kelvadon::Game::Player::PlayerData& player) {
    Kelvadon::Game::Player::PlayerData expected;  // the initial profile for save 0
    if (player.CompletedLevels != 0) {
        ApplyProfile(expected, player.CompletedLevels);
    }
    return player.LicenseAccept == expected.LicenseAccept &&
           player.TimeInGame.TimeInGame == expected.TimeInGame.TimeInGame &&
           player.TimeInGame.TargetTime == expected.TimeInGame.TargetTime &&
           player.CollectedUnits() == expected.CollectedUnits() &&
           player.SelectedRobotIndex() == expected.SelectedRobotIndex() && player.Currencies.empty();
}

// What the game runs of the save file: a runtime on the folder and the save service, made as at start-up.
struct SavingGame {
    explicit SavingGame(const std::filesystem::path& folder, std::shared_ptr<Engine::ILogSink> sink = nullptr)
        : Runtime(OptionsFor(folder)),
          Service((AddSink(Runtime, std::move(sink)), Settings), Currencies, Provider) {}

    static Engine::RuntimeOptions OptionsFor(const std::filesystem::path& folder) {
        Engine::RuntimeOptions options;
        options.DataDir = folder;
        return options;
    }
    static int AddSink(Engine::Runtime& runtime, std::shared_ptr<Engine::ILogSink> sink) {
        if (sink) {
            runtime.GetLog().AddSink(std::move(sink));
        }
        return 0;
    }

    Engine::Runtime Runtime;
    Kelvadon::Core::SavingService::SaveSettings Settings;
    Kelvadon::Core::CurrencySystem::CurrenciesSettings Currencies;
    Kelvadon::Game::ResourceProviders::AssetSystemResourceProvider Provider;
    Kelvadon::Core::SavingService::FileSaveService Service;
};

// What a fresh start reads from the folder.
struct Reading {
    int Save = 0;
    bool Complete = false;
    bool FromBackup = false;
    std::vector<std::string> Errors;
};

inline Reading ReadFolder(const std::filesystem::path& folder) {
    auto log = std::make_shared<Engine::CaptureLogSink>();
    SavingGame game(folder, log);
    const Kelvadon::Core::SavingService::SaveSettings& settings = game.Settings;
    const Kelvadon::Core::SavingService::FileSaveService& service = game.Service;
    Reading reading;
    reading.Save = settings.SaveData.Player.CompletedLevels;
    reading.Complete = MatchesProfile(settings.SaveData.Player);
    reading.FromBackup =
        service.LoadedFrom() == Kelvadon::Core::SavingService::FileSaveService::LoadSource::BackupFile;
    for (const Engine::LogLine& line : log->Lines()) {
        if (line.Level != Engine::LogLevel::Info) {
            reading.Errors.push_back(line.Text);
        }
    }
    return reading;
}

// The child: starts the game's save service on the folder and saves the next profile, over and over,
// reporting each completed save on `reportFd`. Never returns.
[[noreturn]] inline void SaveForever(const std::filesystem::path& folder, int reportFd) {
    try {
        SavingGame game(folder);
        Kelvadon::Core::SavingService::FileSaveService& service = game.Service;
        Kelvadon::Game::Player::PlayerData& player = game.Settings.SaveData.Player;
        for (int n = player.CompletedLevels + 1;; ++n) {
            ApplyProfile(player, n);
            service.SaveAll();
            if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
                ::_exit(4);
            }
        }
    } catch (...) {
        ::_exit(3);
    }
}

// Times a start and a few saves in a folder of its own; gives (start, one save) in microseconds.
inline std::pair<double, double> MeasureSave(const std::filesystem::path& folder) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    SavingGame game(folder);
    Kelvadon::Core::SavingService::SaveSettings& settings = game.Settings;
    Kelvadon::Core::SavingService::FileSaveService& service = game.Service;
    const auto loaded = Clock::now();
    constexpr int kSaves = 5;
    for (int n = 1; n <= kSaves; ++n) {
        ApplyProfile(settings.SaveData.Player, n);
        service.SaveAll();
    }
    const auto saved = Clock::now();
    return {std::chrono::duration<double, std::micro>(loaded - started).count(),
            std::chrono::duration<double, std::micro>(saved - loaded).count() / kSaves};
}

inline Result Run(const Options& options) {
    Result result;
    std::filesystem::create_directories(options.Folder);
    const auto [startMicroseconds, saveMicroseconds] = MeasureSave(options.Folder / "measure");
    std::filesystem::remove_all(options.Folder / "measure");
    result.SaveMilliseconds = saveMicroseconds / 1000.0;
    result.MaxLifetimeMicroseconds =
        options.MaxLifetimeMicroseconds > 0
            ? options.MaxLifetimeMicroseconds
            : static_cast<int>(1000.0 + 2.0 * startMicroseconds + 3.0 * saveMicroseconds);
    std::mt19937 random(options.Seed);
    std::uniform_int_distribution<int> lifetime(0, result.MaxLifetimeMicroseconds);
    const auto started = std::chrono::steady_clock::now();
    int known = ReadFolder(options.Folder).Save;  // the save the folder held before this child
    for (int kill = 0; kill < options.Kills; ++kill) {
        int report[2];
        if (::pipe(report) != 0) {
            result.Failures.push_back("cannot make a pipe");
            break;
        }
        const pid_t child = ::fork();
        if (child < 0) {
            result.Failures.push_back("cannot fork");
            break;
        }
        if (child == 0) {
            ::close(report[0]);
            SaveForever(options.Folder, report[1]);
        }
        ::close(report[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(lifetime(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        int acknowledged = -1;
        int n = 0;
        while (::read(report[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
            acknowledged = n;
            ++result.AcknowledgedSaves;
        }
        ::close(report[0]);
        ++result.Kills;
        const std::string what = "kill " + std::to_string(kill + 1) + ": ";
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            result.Failures.push_back(what + "the child ended by itself (status " + std::to_string(status) +
                                      ")");
            break;
        }
        if (std::filesystem::exists(options.Folder / "save.kd.tmp") ||
            std::filesystem::exists(options.Folder / "save.kd.bak.tmp")) {
            ++result.KilledInsideAWrite;
        }
        const int last = acknowledged >= 0 ? acknowledged : known;
        const Reading reading = ReadFolder(options.Folder);
        if (!reading.Errors.empty()) {
            result.Failures.push_back(what + "the start logged: " + reading.Errors.front());
        }
        if (!reading.Complete) {
            result.Failures.push_back(what + "the profile read is not one that was saved whole (save " +
                                      std::to_string(reading.Save) + ")");
        }
        if (reading.Save == last) {
            ++result.ReadLastAcknowledged;
        } else if (reading.Save == last + 1) {
            ++result.ReadOneAfter;
        } else {
            result.Failures.push_back(what + "read save " + std::to_string(reading.Save) + ", expected " +
                                      std::to_string(last) + " or " + std::to_string(last + 1));
        }
        if (reading.FromBackup) {
            ++result.ReadFromBackup;
        }
        known = reading.Save;
        result.HighestSave = reading.Save;
        if (result.Failures.size() > 10) {
            break;
        }
    }
    result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace SaveCrash
