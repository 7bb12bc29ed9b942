/*
 * Checks the value an AnimationCurve gives between its keys, on them, outside them, and with one
 * key or none. Each test builds its own curve, from keys or a factory function, and evaluates it
 * at times whose results can be worked out by hand. The tests share no state and need no runtime.
 */
#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

TEST(AnimationCurve, EmptyGivesZeroAndOneKeyGivesItsValueEverywhere) {
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    // The fields of a key are time, value, in tangent and out tangent.
    const AnimationCurve one({{1.0f, 4.0f, 0.0f, 0.0f}});
    EXPECT_EQ(one.Evaluate(-5.0f), 4.0f);
    EXPECT_EQ(one.Evaluate(1.0f), 4.0f);
    EXPECT_EQ(one.Evaluate(9.0f), 4.0f);
}

TEST(AnimationCurve, LinearAndEaseInOutFollowTheirShapes) {
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 3.0f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // With flat ends the curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.75f), 0.84375f);
}

TEST(AnimationCurve, KeysAreKeptInTimeOrderAndSegmentsJoinThem) {
    AnimationCurve curve;
    curve.AddKey({2.0f, 0.0f, 0.0f, 0.0f});
    // AddKey returns the index at which the key landed: 0 goes before the key at 2, and 1 between
    // the two.
    EXPECT_EQ(curve.AddKey({0.0f, 0.0f, 0.0f, 0.0f}), 0);
    EXPECT_EQ(curve.AddKey({1.0f, 1.0f, 0.0f, 0.0f}), 1);
    ASSERT_EQ(curve.Length(), 3);
    // A rise and fall: the peak at 1, symmetric around it.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), curve.Evaluate(1.5f));
    EXPECT_GT(curve.Evaluate(0.5f), 0.0f);
    EXPECT_LT(curve.Evaluate(0.5f), 1.0f);
}

TEST(AnimationCurve, AnInfiniteTangentHoldsTheValueOfTheSegmentStart) {
    const float inf = std::numeric_limits<float>::infinity();
    // The infinite tangent is the one leaving the first key, so the value jumps only when the
    // second key is reached.
    const AnimationCurve step({{0.0f, 2.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}});
    EXPECT_EQ(step.Evaluate(0.99f), 2.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, WrapModesDecideTheValueOutsideTheKeys) {
    struct Case {
        CurveWrapMode Mode;
        float Time;
        float Expected;
    };
    // The line from (1, 0) to (3, 2).
    const Case cases[] = {
        {CurveWrapMode::Clamp, 5.0f, 2.0f},    {CurveWrapMode::Clamp, -4.0f, 0.0f},
        {CurveWrapMode::Loop, 3.5f, 0.5f},     {CurveWrapMode::Loop, 6.0f, 1.0f},
        {CurveWrapMode::Loop, 0.5f, 1.5f},     {CurveWrapMode::PingPong, 3.5f, 1.5f},
        {CurveWrapMode::PingPong, 5.5f, 0.5f}, {CurveWrapMode::PingPong, 0.0f, 1.0f},
    };
    // The line is 2 s long. Loop at 6 is 5 s past the start, which wraps to 1 s and gives 1; Loop
    // at 0.5 is 0.5 s before it, which wraps to 1.5. PingPong at 5.5 is 4.5 s past the start, one
    // full way there and back plus 0.5 s, and gives 0.5.
    for (const Case& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 2.0f);
        // Both modes are set because the cases lie on both sides: the first rules before the first
        // key, the second after the last.
        curve.SetPreWrapMode(c.Mode);
        curve.SetPostWrapMode(c.Mode);
        EXPECT_NEAR(curve.Evaluate(c.Time), c.Expected, 1e-5f)
            << "mode " << static_cast<int>(c.Mode) << " at " << c.Time;
    }
}

}  // namespace
}  // namespace Engine
