/*
 * Checks the function that gives a punch's displacement as a share of its full strength for a
 * given progress. It samples finely and looks at extremes instead of exact values, except at the
 * two ends, which must be exactly zero.
 */
#include "engine/tween/Punch.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Punch, EveryPunchEndsExactlyOnItsStart) {
    for (const int vibrato : {0, 1, 10, 25}) {
        for (const float elasticity : {0.0f, 0.5f, 1.0f}) {
            // Compared exactly: any residue at the end would leave the punched value slightly off
            // its start.
            EXPECT_EQ(PunchShare(1.0f, 0.2f, vibrato, elasticity), 0.0f) << vibrato << " " << elasticity;
            EXPECT_EQ(PunchShare(0.0f, 0.2f, vibrato, elasticity), 0.0f) << vibrato << " " << elasticity;
        }
    }
}

TEST(Punch, WithoutVibratoItSwingsOutOnceAndBack) {
    float peak = 0.0f;
    // Leaves out both ends, where the share is zero and the strict check would fail.
    for (int i = 1; i < 100; ++i) {
        const float share = PunchShare(i / 100.0f, 0.2f, 0, 1.0f);
        EXPECT_GT(share, 0.0f) << i;
        peak = std::max(peak, share);
    }
    EXPECT_GT(peak, 0.4f);
    EXPECT_LE(peak, 1.0f);
}

TEST(Punch, ElasticityScalesTheSwingsBackAndTheyShrink) {
    // Returns the lowest share of the whole run, the highest within the first tenth and the
    // highest within the last fifth, so comparing the two highs shows the decay.
    auto extremes = [](float elasticity) {
        float lowest = 0.0f;
        float firstHigh = 0.0f;
        float lastHigh = 0.0f;
        for (int i = 1; i < 1000; ++i) {
            const float share = PunchShare(i / 1000.0f, 1.0f, 10, elasticity);
            lowest = std::min(lowest, share);
            if (i < 100) {
                firstHigh = std::max(firstHigh, share);
            }
            if (i > 800) {
                lastHigh = std::max(lastHigh, share);
            }
        }
        return std::tuple{lowest, firstHigh, lastHigh};
    };
    const auto [stiffLow, stiffFirst, stiffLast] = extremes(0.0f);
    // lowest starts at 0 and can only go down, so exactly 0 means no sample was negative.
    EXPECT_EQ(stiffLow, 0.0f) << "never passes the start";
    const auto [low, first, last] = extremes(1.0f);
    EXPECT_LT(low, -0.5f) << "swings back almost as far as the first swing out";
    EXPECT_GT(first, 0.8f);
    EXPECT_LT(last, 0.2f);
    EXPECT_GT(first, stiffLast);
}

}  // namespace
}  // namespace Engine
