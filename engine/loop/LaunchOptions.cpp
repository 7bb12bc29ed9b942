/*
 * Turns the command line into a LaunchOptions value in one pass from left to right, and holds the
 * matching help text. Flags with a value fetch it through RequireValue, directly or by way of
 * RequirePath, which also moves the loop index past it; numbers then go through ParseNumber. Bad
 * input throws CommandLineError with a message that names the flag. Rules that span several flags
 * are checked after the loop.
 */
#include "engine/loop/LaunchOptions.h"

#include <charconv>
#include <cmath>

namespace Engine {

namespace {

// Takes the argument after the flag and leaves i on it, so the caller's loop continues behind the
// value. With --frames 10 at indexes 0 and 1, i becomes 1 and the loop's increment makes it 2. The
// value is taken as it stands, even if it begins with dashes.
std::string_view RequireValue(std::span<const std::string_view> arguments, std::size_t& i) {
    const std::string_view flag = arguments[i];
    if (i + 1 >= arguments.size()) {
        throw CommandLineError("flag " + std::string(flag) + " needs a value");
    }
    return arguments[++i];
}

// The value of a flag naming a file or folder: an empty value names nothing.
std::string_view RequirePath(std::span<const std::string_view> arguments, std::size_t& i) {
    // Copied before RequireValue moves i, so the error names the flag and not its value.
    const std::string_view flag = arguments[i];
    const std::string_view value = RequireValue(arguments, i);
    if (value.empty()) {
        throw CommandLineError("flag " + std::string(flag) + " expects a path; the value is empty");
    }
    return value;
}

// Parses the whole text as one number, independent of the locale. T sets the range: for an
// unsigned 32-bit type both -1 and 4294967296 are refused.
template <class T>
T ParseNumber(std::string_view flag, std::string_view text, const char* expected) {
    T value{};
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The end check refuses trailing characters: 12x parses as 12 but stops at the x. Empty text
    // already fails through ec.
    if (ec != std::errc() || ptr != end) {
        throw CommandLineError("flag " + std::string(flag) + " expects " + expected + ", got '" +
                               std::string(text) + "'");
    }
    return value;
}

}  // namespace

// A flag given twice keeps its last value. --help does not end the loop, so a bad flag after it
// still throws.
LaunchOptions ParseLaunchOptions(std::span<const std::string_view> arguments) {
    LaunchOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--content") {
            options.ContentDir = std::string(RequirePath(arguments, i));
        } else if (arg == "--data-dir") {
            options.DataDir = std::string(RequirePath(arguments, i));
        } else if (arg == "--input") {
            options.InputFile = std::string(RequirePath(arguments, i));
        } else if (arg == "--frames") {
            const auto frames =
                ParseNumber<std::int64_t>(arg, RequireValue(arguments, i), "a whole number of frames");
            // The signed type lets -5 parse, so the range needs its own check; 0 is accepted.
            if (frames < 0) {
                throw CommandLineError("flag --frames expects zero or more frames");
            }
            options.Frames = frames;
        } else if (arg == "--seconds") {
            const auto seconds = ParseNumber<double>(arg, RequireValue(arguments, i), "a number of seconds");
            // from_chars also reads nan and inf. The negated comparison is true for NaN, and
            // isfinite catches infinity.
            if (!(seconds >= 0.0) || !std::isfinite(seconds)) {
                throw CommandLineError("flag --seconds expects zero or more seconds");
            }
            options.Seconds = seconds;
        } else if (arg == "--seed") {
            options.Seed =
                ParseNumber<std::uint32_t>(arg, RequireValue(arguments, i), "an unsigned 32-bit number");
        } else if (arg == "--validate") {
            options.Validate = true;
        } else if (arg == "--trace") {
            options.Trace = true;
        } else if (arg == "--realtime") {
            options.RealTime = true;
        } else if (arg == "--autoplay") {
            options.Autoplay = true;
        } else if (arg == "--levels") {
            const auto levels =
                ParseNumber<std::int64_t>(arg, RequireValue(arguments, i), "a whole number of attempts");
            // Unlike --frames, zero is refused here: the smallest count is one attempt.
            if (levels < 1) {
                throw CommandLineError("flag --levels expects 1 or more attempts, got " +
                                       std::to_string(levels));
            }
            options.Levels = levels;
        } else {
            throw CommandLineError("unknown flag '" + std::string(arg) + "' (see --help)");
        }
    }
    // Checked after the loop so that the order of flags does not matter: --levels 3 --autoplay and
    // --autoplay --levels 3 both pass.
    if (options.Levels && !options.Autoplay && options.InputFile.empty()) {
        throw CommandLineError(
            "flag --levels counts attempts that something plays: give --autoplay or --input too");
    }
    return options;
}

// Nothing ties this text to the parser, so a flag or default changed elsewhere has to be changed
// here by hand too.
std::string LaunchUsage() {
    return "usage: robot-game [flags]\n"
           "  --content DIR    designer data folder (default: content)\n"
           "  --data-dir DIR   persistent data folder (default: $XDG_DATA_HOME/robot-game)\n"
           "  --input FILE     play a scripted input timeline (see engine/input/README.md)\n"
           "  --frames N       run N frames, then quit\n"
           "  --seconds S      run S seconds of frame time, then quit\n"
           "  --seed N         seed of the shared random generator\n"
           "  --realtime       pace frames in real time to the target frame rate\n"
           "                   (default: fixed 1/60 s frames, so runs repeat exactly)\n"
           "  --autoplay       let the automated player play: it accepts the agreement, closes popups and\n"
           "                   steers the robot with the joystick (one line per attempt at a level)\n"
           "  --levels N       quit (saving the profile) once N attempts at a level have ended\n"
           "                   (needs --autoplay or --input; no frame limit unless --frames/--seconds)\n"
           "  --trace          print one line for each change on screen (scenes, interface roots shown\n"
           "                   or hidden, texts, taps)\n"
           "  --validate       check every asset, template and scene of the content, then exit\n"
           "                   (0 when clean, 2 with one line per problem otherwise)\n"
           "  --help           show this text\n";
}

}  // namespace Engine
