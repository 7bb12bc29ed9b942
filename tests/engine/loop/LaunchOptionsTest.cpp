/*
 * Checks how command-line arguments become launch options, and how bad ones are turned down. Good
 * input is parsed in one go and compared field by field, with empty argument lists showing the
 * defaults. Bad input runs through a table in which each row must raise a command-line error whose
 * text contains the row's message.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/loop/LaunchOptions.h"

namespace {

// Taking a vector lets the tests write arguments as brace lists. The views point at string
// literals, which outlive both the vector and the returned options.
Engine::LaunchOptions Parse(std::vector<std::string_view> args) {
    return Engine::ParseLaunchOptions(args);
}

TEST(LaunchOptionsTest, ReadsEveryFlag) {
    auto options = Parse({"--content", "data", "--data-dir", "/tmp/x", "--input", "run.json", "--frames",
                          "10", "--seconds", "2.5", "--seed", "99", "--realtime", "--validate", "--trace",
                          "--autoplay", "--levels", "5"});
    EXPECT_EQ(options.ContentDir, "data");
    EXPECT_EQ(options.DataDir, "/tmp/x");
    EXPECT_EQ(options.InputFile, "run.json");
    EXPECT_EQ(options.Frames, 10);
    // 2.5 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(options.Seconds, 2.5);
    EXPECT_EQ(options.Seed, 99u);
    EXPECT_TRUE(options.RealTime);
    EXPECT_TRUE(options.Validate);
    EXPECT_TRUE(options.Trace);
    EXPECT_TRUE(options.Autoplay);
    EXPECT_EQ(options.Levels, 5);
    EXPECT_FALSE(Parse({}).Trace);
    EXPECT_FALSE(Parse({}).Autoplay);
    // Levels is optional, so "not given" stays distinct from a count; an explicit 0 is an error in
    // the table below.
    EXPECT_FALSE(Parse({}).Levels.has_value());
    // A timeline can play the attempts that --levels counts.
    EXPECT_EQ(Parse({"--levels", "2", "--input", "run.json"}).Levels, 2);
    EXPECT_TRUE(Parse({"--help"}).Help);
    EXPECT_EQ(Parse({}).ContentDir, "content");
}

TEST(LaunchOptionsTest, WrongFlagsNameWhatWasWrong) {
    // Each message is a fragment of the expected text, so some rows stop before the quoted value.
    // Several rows differ only in the stage that fails: "inf" and "nan" are read as numbers and
    // then fail the range check, while "1e400" overflows and is reported as no number at all. The
    // rows with a bad --levels value also give --autoplay, which leaves that value as the only
    // thing wrong.
    const struct {
        std::vector<std::string_view> args;
        const char* message;
    } cases[] = {
        {{"--fast"}, "unknown flag '--fast'"},
        {{"--frames"}, "flag --frames needs a value"},
        {{"--input"}, "flag --input needs a value"},
        {{"--frames", "ten"}, "flag --frames expects a whole number of frames, got 'ten'"},
        {{"--frames", "-1"}, "flag --frames expects zero or more frames"},
        // A run length that is not a finite number never ends: refused.
        {{"--seconds", "nan"}, "flag --seconds expects zero or more seconds"},
        {{"--seconds", "inf"}, "flag --seconds expects zero or more seconds"},
        {{"--seconds", "-infinity"}, "flag --seconds expects zero or more seconds"},
        {{"--seconds", "1e400"}, "flag --seconds expects a number of seconds, got '1e400'"},
        {{"--frames", "1e9"}, "flag --frames expects a whole number of frames, got '1e9'"},
        {{"--frames", "99999999999999999999"}, "flag --frames expects a whole number of frames"},
        // An empty path names nothing.
        {{"--content", ""}, "flag --content expects a path; the value is empty"},
        {{"--data-dir", ""}, "flag --data-dir expects a path; the value is empty"},
        {{"--input", ""}, "flag --input expects a path; the value is empty"},
        {{"--seed", "-3"}, "flag --seed expects an unsigned 32-bit number"},
        {{"--autoplay", "--levels"}, "flag --levels needs a value"},
        {{"--autoplay", "--levels", "0"}, "flag --levels expects 1 or more attempts, got 0"},
        {{"--autoplay", "--levels", "-2"}, "flag --levels expects 1 or more attempts, got -2"},
        {{"--autoplay", "--levels", "five"}, "flag --levels expects a whole number of attempts, got 'five'"},
        // Nothing would play the attempts, so the run would never end.
        {{"--levels", "3"}, "flag --levels counts attempts that something plays: give --autoplay or --input"},
    };
    for (const auto& c : cases) {
        try {
            Parse(c.args);
            // Reached only when parsing did not throw. It is a non-fatal failure, so the remaining
            // rows still run.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const Engine::CommandLineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
