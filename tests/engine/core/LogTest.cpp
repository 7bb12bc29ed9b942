/*
 * Checks how colour tags become ANSI escapes, how the log hands lines to its sinks, and what the
 * console sink prints when standard output is captured. The colour cases form a table that runs
 * through both conversion functions, the one that returns a string and the one that appends. The
 * log test pairs a sink that logs from inside its own Write with one that captures, so the order
 * of the captured lines shows how nested logging is delivered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/LogColours.h"

namespace {

// Text is the raw line and Shown the exact bytes expected for it, so a case that must pass
// unchanged repeats one string in both.
struct ColourCase {
    std::string Text;
    std::string Shown;
};

class ColourTagsTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourTagsTest, ATerminalShowsColourTagsAsAnsiColours) {
    EXPECT_EQ(Engine::ColourTagsToAnsi(GetParam().Text), GetParam().Shown);
    // The console's form appends to what it is given.
    std::string shown = "kept ";
    Engine::AppendColourTagsToAnsi(GetParam().Text, shown);
    EXPECT_EQ(shown, "kept " + GetParam().Shown);
}

// Each pair of hex digits becomes one decimal channel, in either letter case: ff8000 gives 255,
// 128 and 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, ColourTagsTest,
    ::testing::Values(ColourCase{"<color=#00FF00>ANALYTIC: LevelStartedEvent 1</color>",
                                 "\x1b[38;2;0;255;0mANALYTIC: LevelStartedEvent 1\x1b[0m"},
                      ColourCase{"before <color=#ff8000>mid</color> after",
                                 "before \x1b[38;2;255;128;0mmid\x1b[0m after"},
                      ColourCase{"<color=#FFFFFF>a</color><color=#000000>b</color>",
                                 "\x1b[38;2;255;255;255ma\x1b[0m\x1b[38;2;0;0;0mb\x1b[0m"},
                      // What is not a whole tag stays as it is.
                      ColourCase{"plain line", "plain line"},
                      ColourCase{"<color=#00FF00>never closed", "<color=#00FF00>never closed"},
                      ColourCase{"<color=#00FG00>bad digit</color>", "<color=#00FG00>bad digit</color>"},
                      ColourCase{"<color=red>named</color>", "<color=red>named</color>"},
                      ColourCase{"stray </color>", "stray </color>"}));

TEST(LogTest, ALineIsTheJoinedPartsAndASinkThatLogsGetsItsOwnLine) {
    Engine::Log log;
    auto capture = std::make_shared<Engine::CaptureLogSink>();
    // A sink that logs about every information line while the log writes it.
    struct Echo final : Engine::ILogSink {
        explicit Echo(Engine::Log& log) : Log(log) {}
        void Write(const Engine::LogLine& line) override {
            // The echo is itself a warning, so this check keeps the sink from answering its own
            // lines without end.
            if (line.Level == Engine::LogLevel::Info) {
                Log.Warning("echo of " + line.Text);
            }
        }
        Engine::Log& Log;
    };
    // Echo goes in before the capturing sink. Its nested warning is delivered in full before the
    // information line reaches the capture, which is why the echo is expected at index 0.
    log.AddSink(std::make_shared<Echo>(log));
    log.AddSink(capture);
    log.Write(Engine::LogLevel::Info, {"<color=#", "00FF00", ">", "joined", "</color>"});
    log.Error("plain");
    ASSERT_EQ(capture->Lines().size(), 3u);
    EXPECT_EQ(capture->Lines()[0].Level, Engine::LogLevel::Warning);
    EXPECT_EQ(capture->Lines()[0].Text, "echo of <color=#00FF00>joined</color>");
    EXPECT_EQ(capture->Lines()[1].Level, Engine::LogLevel::Info);
    EXPECT_EQ(capture->Lines()[1].Text, "<color=#00FF00>joined</color>");
    EXPECT_EQ(capture->Lines()[2].Level, Engine::LogLevel::Error);
    EXPECT_EQ(capture->Lines()[2].Text, "plain");
}

TEST(ConsoleLogSinkTest, InAFileOrAPipeTheTextStaysExactlyAsItIs) {
    Engine::ConsoleLogSink sink;
    // Captured standard output is a file, not a terminal.
    ::testing::internal::CaptureStdout();
    sink.Write({Engine::LogLevel::Info, "<color=#00FF00>ANALYTIC: LevelStartedEvent 1</color>"});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "<color=#00FF00>ANALYTIC: LevelStartedEvent 1</color>\n");
}

}  // namespace
