/*
 * Checks small value types and helpers: random ranges, approximate comparison, colour text,
 * bounds, layer masks and the capturing log sink. The tests share no state and concentrate on the
 * edges, such as empty ranges, rounding halves, values to be clamped and the highest layer.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"

namespace {

TEST(RandomTest, FloatRangeIncludesBothEndsAndIntRangeExcludesTheMaximum) {
    Engine::Random random(7);
    bool sawMin = false;
    for (int i = 0; i < 20000; ++i) {
        const float value = random.Range(0.0f, 1.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        const int whole = random.Range(0, 3);
        ASSERT_GE(whole, 0);
        ASSERT_LT(whole, 3);
        // The fixed seed makes each run draw the same numbers, so this check cannot fail now and
        // then by chance.
        sawMin = sawMin || whole == 0;
    }
    EXPECT_TRUE(sawMin);
    // A degenerate range gives its bound; an empty int range gives the minimum.
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.Range(5, 5), 5);
    // A maximum below the minimum counts as empty too, and is neither swapped nor an error.
    EXPECT_EQ(random.Range(5, 1), 5);
}

TEST(RandomTest, SameSeedSameSequence) {
    Engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 10; ++i) {
        const float x = a.Range(-10.0f, 10.0f);
        EXPECT_EQ(x, b.Range(-10.0f, 10.0f));
        // One differing draw is enough, since two seeds may agree on a single value.
        differs = differs || x != c.Range(-10.0f, 10.0f);
    }
    EXPECT_TRUE(differs);
}

TEST(ValuesTest, ApproximatelyUsesRelativeAndTinyAbsoluteTolerance) {
    EXPECT_TRUE(Engine::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Engine::Approximately(1.0f, 1.00001f));
    // The gap of 0.5 is 5e-7 of a million, the same ratio as in the first case; a fixed tolerance
    // small enough for values near 1 would reject it.
    EXPECT_TRUE(Engine::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Engine::Approximately(0.0f, 0.0f));
    // Near zero the relative part vanishes, and eight of the smallest denormal steps already count
    // as different.
    EXPECT_FALSE(Engine::Approximately(0.0f, std::numeric_limits<float>::denorm_min() * 8.0f));
}

TEST(ValuesTest, ColourHexRoundsHalvesToEvenAndClamps) {
    struct Case {
        Engine::Color color;
        const char* hex;
    };
    // Alpha never reaches the text: the 0.2 in the second case leaves no trace. In the last case
    // 1.5 and 2.5 both become 02, while rounding halves up would give 02 and 03.
    const Case cases[] = {
        {{1, 0, 0, 1}, "FF0000"},
        {{1, 0.5f, 0, 0.2f}, "FF8000"},              // 127.5 -> 128
        {{2, -1, 0.00196f, 1}, "FF0000"},            // clamped; 0.4998 -> 0
        {{1.5f / 255, 2.5f / 255, 0, 1}, "020200"},  // halves to the even neighbour
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.color.ToHexRgb(), c.hex);
    }
}

TEST(ValuesTest, BoundsAndLayerMasks) {
    Engine::Bounds bounds({0, 0, 0}, {2, 2, 2});
    bounds.Encapsulate(glm::vec3(3, 0, 0));
    // The constructor takes centre and size, so the box starts as -1 to 1 on each axis. Adding the
    // point at x = 3 moves the maximum x alone.
    EXPECT_EQ(bounds.Min(), glm::vec3(-1, -1, -1));
    EXPECT_EQ(bounds.Max(), glm::vec3(3, 1, 1));
    EXPECT_TRUE(bounds.Contains({3, 1, 1}));
    EXPECT_FALSE(bounds.Contains({3.1f, 0, 0}));

    const auto mask = Engine::LayerMask::FromLayer(3).With(31);
    EXPECT_TRUE(mask.Contains(3));
    EXPECT_TRUE(mask.Contains(31));
    EXPECT_FALSE(mask.Contains(4));
    // 32 names no bit of the mask, and shifting a 32-bit value by 32 is undefined in C++, so the
    // answer must be a plain false.
    EXPECT_FALSE(mask.Contains(32));
    EXPECT_EQ(mask.Value(), (1u << 3) | (1u << 31));
}

TEST(LogTest, CaptureRecordsLevelAndExactText) {
    Engine::Log log;
    // Held by a shared pointer so the test can still read the lines after handing the sink to the
    // log.
    auto capture = std::make_shared<Engine::CaptureLogSink>();
    log.AddSink(capture);
    log.Info("Save successful save.kd");
    log.Error("Failed");
    ASSERT_EQ(capture->Lines().size(), 2u);
    EXPECT_EQ(capture->Lines()[0].Level, Engine::LogLevel::Info);
    EXPECT_EQ(capture->Lines()[0].Text, "Save successful save.kd");
    EXPECT_EQ(capture->Texts(Engine::LogLevel::Error), std::vector<std::string>{"Failed"});
}

}  // namespace
