/*
 * Checks the easing curves as plain functions from progress to eased value: their end points,
 * their clamping, their names and sample points of their shapes. No tween or runtime is involved.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndHasAName) {
    // Walks the enum by number, so it relies on the values running from 0 without gaps and on
    // InOutBounce being last. A curve added after it would not be covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease ease = static_cast<Ease>(i);
        const std::string_view name = EaseName(ease);
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << name;
        // Progress outside 0 to 1 is clamped, even for curves that overshoot in between.
        EXPECT_EQ(EaseValue(ease, -3.0f), 0.0f) << name;
        EXPECT_EQ(EaseValue(ease, 4.0f), 1.0f) << name;
        EXPECT_EQ(EaseFromName(name), ease) << name;
    }
    // Names are matched with case, and an unknown one gives nullopt.
    EXPECT_EQ(EaseFromName("outquad"), std::nullopt);
}

TEST(Ease, CurvesHaveTheirShapes) {
    struct Case {
        Ease Curve;
        float T;
        float Expected;
    };
    // Worked by hand: InExpo at 0.5 is 2^-5 = 0.03125, and InOutCubic at 0.75 is 1 - 0.5^3 / 2 =
    // 0.9375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},      {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710677f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::OutCirc, 0.5f, 0.8660254f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.Curve, c.T), c.Expected, 1e-5f) << EaseName(c.Curve) << " at " << c.T;
    }
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f) << "Back starts by pulling back";
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f) << "and overshoots on the way out";
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.2f), 1.0f);
}

TEST(Ease, TheDefaultIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace Engine
