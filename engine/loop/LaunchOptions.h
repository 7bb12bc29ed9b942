#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// A command line the launcher cannot use; the message names the flag and what was wrong.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LaunchOptions {
    std::filesystem::path ContentDir = "content";
    std::filesystem::path DataDir;    // empty: the platform's persistent data folder
    std::filesystem::path InputFile;  // empty: no scripted input
    std::optional<std::int64_t> Frames;
    std::optional<double> Seconds;
    std::uint32_t Seed = 0x5EED1234u;
    bool RealTime = false;
    bool Validate = false;
    // Print one line for each change a player would see (engine/ui/ScreenTrace.h).
    bool Trace = false;
    bool Help = false;
    // Play with the automated player (launcher/autoplay): taps on shown buttons and the joystick only.
    bool Autoplay = false;
    // End the run through the application's quit once this many attempts at a level have ended.
    std::optional<std::int64_t> Levels;
};

// Parses the launcher's flags (without the program name).
LaunchOptions ParseLaunchOptions(std::span<const std::string_view> arguments);
std::string LaunchUsage();

}  // namespace Engine
