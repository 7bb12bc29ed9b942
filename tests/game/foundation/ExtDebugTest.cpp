/*
 * Checks the lines that the debug log helper writes to the runtime's log: a plain message goes
 * through unchanged, and a coloured one is wrapped in a colour tag with six hexadecimal digits.
 * Both must arrive as a single line at Info level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/ExtDebug.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Kelvadon::Utils::ExtDebug;
using ExtDebugTest = TestSupport::RuntimeFixture;

TEST_F(ExtDebugTest, PlainMessageIsOneInformationLine) {
    ExtDebug::Log("Save successful save.kd");
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(log->Lines()[0].Level, Engine::LogLevel::Info);
    EXPECT_EQ(log->Lines()[0].Text, "Save successful save.kd");
}

TEST_F(ExtDebugTest, ColouredMessageCarriesTheRgbDigitsRoundedHalfToEven) {
    struct Case {
        Engine::Color Colour;
        const char* Digits;
    };
    // Each channel is scaled by 255 and written as two digits: 0.2, 0.4 and 0.6 give 51, 102 and
    // 153, which is 336699.
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f, 1.0f}, "FF0000"},
        {{1.0f, 0.5f, 0.0f, 0.2f}, "FF8000"},                             // 127.5 -> 128; alpha not written
        {{0.5f / 255.0f, 1.5f / 255.0f, 2.5f / 255.0f, 1.0f}, "000202"},  // 0.5 -> 0, 1.5 -> 2, 2.5 -> 2
        {{-0.3f, 1.7f, 0.0f, 0.0f}, "00FF00"},                            // clamped to 0..255
        {{0.0f, 0.0f, 1.0f, 1.0f}, "0000FF"},
        {{0.2f, 0.4f, 0.6f, 1.0f}, "336699"},
    };
    for (const Case& c : cases) {
        // Every case expects exactly one line, so the line of the case before must go first.
        log->Clear();
        ExtDebug::Log("ANALYTIC: Local LevelStartedEvent 1", c.Colour);
        ASSERT_EQ(log->Lines().size(), 1u);
        EXPECT_EQ(log->Lines()[0].Level, Engine::LogLevel::Info);
        EXPECT_EQ(log->Lines()[0].Text,
                  std::string("<color=#") + c.Digits + ">ANALYTIC: Local LevelStartedEvent 1</color>");
    }
}

}  // namespace
