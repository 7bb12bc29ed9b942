// The analytics of play as the project composes them (the manager, the publisher kit's provider, the
// play-time counter, the kits' stand-ins) with the run's log sinks: once warm, an event, its kit record and
// its coloured log line allocate nothing, and the bytes written are the ones the records and logs have
// always had.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/CountingAllocator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/kits/JsonLine.h"
#include "engine/kits/KitStandIns.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/events/LevelEndedEvent.h"
#include "game/services/analytics/events/LevelStartedEvent.h"
#include "game/services/analytics/events/TimeInGameEvent.h"
#include "game/services/analytics/ftue/FTUETimeInGame.h"
#include "game/services/analytics/installers/AnalyticsInstaller.h"
#include "game/services/saving/PlayerData.h"

namespace Kelvadon::Analytics {
namespace {

namespace fs = std::filesystem;
using BenchSupport::AllocationScope;

std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The record line as the stand-ins wrote it before they wrote text themselves.
std::string Dumped(const nlohmann::ordered_json& record) {
    return record.dump();
}

class AnalyticsAllocationTest : public ::testing::Test {
protected:
    AnalyticsAllocationTest() {
        BenchSupport::InstallLibraryCounting();
        fs::remove_all(_root);
        Engine::RuntimeOptions options;
        options.DataDir = _root / "data";
        options.ConsoleLog = true;  // standard output is a pipe or a file here
        _runtime = std::make_unique<Engine::Runtime>(options);
        _runtime->GetLog().AddSink(std::make_shared<Engine::FileLogSink>(_root / "run.log"));
        _kits = std::make_unique<Engine::KitStandIns>(Engine::InstallKitStandIns(*_runtime));
        // A profile past its first two minutes: milestones every 30 s, each with a three-digit time.
        _player.TimeInGame = {100.0f, 110.0f};
        _container = Engine::DiContainer::Create();
        _container->InstallSignalBus();
        _container->BindInstance(_player);
        _container->BindInstance(_settings);
        _container->Install<Installers::AnalyticsInstaller>();
        _container->Start();
        _container->Initialize();
        _runtime->GetTime().SetMaximumDeltaTime(40.0f);
    }

    ~AnalyticsAllocationTest() override {
        _container->Dispose();
        _container.reset();
        _runtime->Shutdown();
        _runtime.reset();
        fs::remove_all(_root);
    }

    // One frame of 30 s: the container's tick sends the next milestone. Gives the allocations of the tick.
    std::uint64_t MilestoneFrame() {
        _runtime->Frame(30.0f);
        AllocationScope scope;
        _container->Tick();
        return scope.Count();
    }

    std::uint64_t Fire(const std::function<void(Engine::SignalBus&)>& fire) {
        AllocationScope scope;
        fire(*_container->Bus());
        return scope.Count();
    }

    fs::path _root = fs::temp_directory_path() / ("robot-game-analytics-" + std::to_string(::getpid()));
    std::unique_ptr<Engine::Runtime> _runtime;
    std::unique_ptr<Engine::KitStandIns> _kits;
    Game::Player::PlayerData _player;
    FTUE::FTUETimeInGame::Settings _settings;
    std::shared_ptr<Engine::DiContainer> _container;
};

TEST_F(AnalyticsAllocationTest, AWarmMilestoneAllocatesNothingAndWritesTheSameBytes) {
    // At 130 s of play the 110 s milestone, then every 30 s the next (the time stays 20 s ahead).
    for (int i = 0; i < 3; ++i) {  // 110, 140, 170
        MilestoneFrame();
    }
    const std::size_t recordsBefore = ReadLines(_kits->AnalyticsKit.RecordPath()).size();
    const std::size_t logBefore = ReadLines(_root / "run.log").size();
    std::vector<std::uint64_t> allocations;
    std::vector<std::int64_t> frames;
    for (int i = 0; i < 20; ++i) {  // 200 to 770
        allocations.push_back(MilestoneFrame());
        frames.push_back(_runtime->GetTime().FrameCount());
    }
    EXPECT_EQ(allocations, std::vector<std::uint64_t>(20, 0));

    const std::vector<std::string> records = ReadLines(_kits->AnalyticsKit.RecordPath());
    const std::vector<std::string> log = ReadLines(_root / "run.log");
    ASSERT_EQ(records.size(), recordsBefore + 20);
    ASSERT_EQ(log.size(), logBefore + 20);
    for (int i = 0; i < 20; ++i) {
        const std::string seconds = std::to_string(200 + 30 * i);
        EXPECT_EQ(records[recordsBefore + static_cast<std::size_t>(i)],
                  Dumped({{"frame", frames[static_cast<std::size_t>(i)]},
                          {"call", "DesignEvent"},
                          {"name", "FTUE:TimeInGame:" + seconds}}));
        EXPECT_EQ(log[logBefore + static_cast<std::size_t>(i)],
                  "[info] <color=#0000FF>ANALYTIC: Ombrelin TimeInGameEvent " + seconds + "</color>");
    }
}

TEST_F(AnalyticsAllocationTest, WarmLevelEventsAllocateNothing) {
    struct Case {
        const char* name;
        std::function<void(Engine::SignalBus&)> fire;
        std::string record;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"started", [](Engine::SignalBus& bus) { bus.Fire(Events::LevelStartedEvent(12)); },
         Dumped({{"frame", 0}, {"call", "LevelStarted"}, {"level", 12}}),
         "[info] <color=#FFFFFF>ANALYTIC: Ombrelin LevelStartedEvent 12</color>"},
        {"won", [](Engine::SignalBus& bus) { bus.Fire(Events::LevelEndedEvent(12, ResultStatus::Success)); },
         Dumped({{"frame", 0}, {"call", "LevelCompleted"}, {"level", 12}}),
         "[info] <color=#00FF00>ANALYTIC: Ombrelin LevelEndedEvent 12: Success</color>"},
        {"lost", [](Engine::SignalBus& bus) { bus.Fire(Events::LevelEndedEvent(12, ResultStatus::Failure)); },
         Dumped({{"frame", 0}, {"call", "LevelFailed"}, {"level", 12}}),
         "[info] <color=#FF0000>ANALYTIC: Ombrelin LevelEndedEvent 12: Failure</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fire(c.fire);  // warm
        const std::uint64_t allocations = Fire(c.fire);
        EXPECT_EQ(allocations, 0u);
        EXPECT_EQ(ReadLines(_kits->PublisherKit.RecordPath()).back(), c.record);
        EXPECT_EQ(ReadLines(_root / "run.log").back(), c.line);
    }
}

// Standard output on a terminal for as long as it lives (a pseudo-terminal whose other end it reads).
class TerminalStdout {
public:
    TerminalStdout() {
        _master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (_master < 0 || ::grantpt(_master) != 0 || ::unlockpt(_master) != 0) {
            return;
        }
        const char* name = ::ptsname(_master);
        _slave = name != nullptr ? ::open(name, O_RDWR | O_NOCTTY) : -1;
        if (_slave < 0) {
            return;
        }
        termios raw{};
        ::tcgetattr(_slave, &raw);
        ::cfmakeraw(&raw);  // the bytes as written, no "\r\n" for a line break
        ::tcsetattr(_slave, TCSANOW, &raw);
        std::cout.flush();
        std::fflush(stdout);
        _saved = ::dup(STDOUT_FILENO);
        ::dup2(_slave, STDOUT_FILENO);
    }
    ~TerminalStdout() {
        Restore();
        for (int fd : {_slave, _master}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    TerminalStdout(const TerminalStdout&) = delete;
    TerminalStdout& operator=(const TerminalStdout&) = delete;

    bool Ready() const { return _saved >= 0; }

    // Puts standard output back and gives what reached the terminal.
    std::string Take() {
        Restore();
        std::string shown;
        char buffer[4096];
        pollfd ready{_master, POLLIN, 0};
        while (::poll(&ready, 1, 200) > 0 && (ready.revents & POLLIN) != 0) {
            const ssize_t count = ::read(_master, buffer, sizeof buffer);
            if (count <= 0) {
                break;
            }
            shown.append(buffer, static_cast<std::size_t>(count));
        }
        return shown;
    }

private:
    void Restore() {
        if (_saved < 0) {
            return;
        }
        std::cout.flush();
        std::fflush(stdout);
        ::dup2(_saved, STDOUT_FILENO);
        ::close(_saved);
        _saved = -1;
    }

    int _master = -1;
    int _slave = -1;
    int _saved = -1;
};

TEST(ColouredConsoleTest, AWarmColouredLineOnATerminalAllocatesNothing) {
    Engine::Log log;
    log.AddSink(std::make_shared<Engine::ConsoleLogSink>());
    const std::string line = "<color=#0000FF>ANALYTIC: Ombrelin TimeInGameEvent 180</color>";
    std::uint64_t allocations = 0;
    std::string shown;
    {
        TerminalStdout terminal;
        if (!terminal.Ready()) {
            GTEST_SKIP() << "no pseudo-terminal on this machine";
        }
        log.Info(line);  // warm
        AllocationScope scope;
        log.Info(line);
        allocations = scope.Count();
        shown = terminal.Take();
    }
    EXPECT_EQ(allocations, 0u);
    const std::string coloured = "\x1b[38;2;0;0;255mANALYTIC: Ombrelin TimeInGameEvent 180\x1b[0m\n";
    EXPECT_EQ(shown, coloured + coloured);
}

// The record lines the stand-ins write as text are nlohmann's dump() of the same fields, byte for byte.
TEST(JsonLineTest, GivesTheBytesOfTheJsonDump) {
    const std::vector<std::string> texts = {
        "",     "FTUE:TimeInGame:10", "quote \" and backslash \\", "\b\f\n\r\t", "\x01\x1f",
        "\x7f", "slash / stays",      "caf\xc3\xa9 \xe2\x82\xac",  "{\"a\":1}",
    };
    const std::vector<std::int64_t> numbers = {0, -1, 42, INT64_MAX, INT64_MIN};
    Engine::JsonLine line;
    for (const std::string& text : texts) {
        for (std::int64_t number : numbers) {
            SCOPED_TRACE(text + " / " + std::to_string(number));
            const std::string written{line.Start().Field("frame", number).Field("name", text).Finish()};
            const nlohmann::ordered_json record = {{"frame", number}, {"name", text}};
            EXPECT_EQ(written, record.dump() + '\n');
        }
    }
    // Malformed UTF-8 is refused as the dump refuses it.
    EXPECT_THROW(line.Start().Field("name", "bad \xc3"), nlohmann::json::type_error);
}

}  // namespace
}  // namespace Kelvadon::Analytics
