/*
 * Checks how interface counters turn a number into text and how they walk, slide or jump from the
 * value shown to a new one. The counter tests spawn one template, look a counter up by its path,
 * give it a value and compare its text or value after a known number of frames. An instant update
 * fixes the starting value before the first walk or slide that is followed frame by frame.
 * Animated updates take their first share inside the call itself, so the expected values count
 * that share in addition to the frames run.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/interface/counters/DigitalCounterByStep.h"
#include "game/interface/counters/DigitalCounterByTime.h"
#include "game/interface/counters/DigitalFormat.h"
#include "game/interface/counters/DirectCounterView.h"
#include "game/interface/counters/FallingCounter.h"
#include "tests/game/interface/InterfaceFixture.h"

namespace Kelvadon::Utils::UI::Counters {
namespace {

// Zero is the special case: it shows as a single 0 even untrimmed, where 42 is padded to 000042.
// The minus sign uses up no placeholder, so -42 under four zeros gives -0042. Digits beyond the
// placeholders are kept, and a literal such as the colon stays in place.
TEST(DigitalFormatTest, ZeroPlaceholdersPadAndTrimmingRemovesLeadingZeros) {
    struct Case {
        int value;
        const char* format;
        bool trim;
        const char* expected;
    };
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int. It
    // is worth a row because its magnitude cannot be had by negating an int.
    const std::vector<Case> cases = {
        {42, "000000", false, "000042"},
        {42, "000000", true, "42"},
        {0, "000000", false, "0"},
        {0, "000000", true, "0"},
        {1234567, "000000", false, "1234567"},
        {100, "000000", true, "100"},
        {7, "", false, "7"},
        {-42, "0000", false, "-0042"},
        {-42, "0000", true, "-42"},
        {5, "00:00", false, "00:05"},
        {2147483647, "0", false, "2147483647"},
        {-2147483647 - 1, "0", false, "-2147483648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DigitalFormat(c.value, c.format, c.trim), c.expected)
            << c.value << " with \"" << c.format << "\" trim " << c.trim;
    }
}

class CountersTest : public InterfaceTest::InterfaceFixture {
protected:
    CountersTest() : counters(Spawn("test-counters")) {}

    // Finds the texts by their clone name among the scene's roots. Objects already asked to be
    // destroyed are skipped, so the result holds only texts that are still alive, even while a
    // removal is pending.
    std::vector<Engine::SceneObject*> FallingTexts() const {
        std::vector<Engine::SceneObject*> found;
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (scene->Root(i).Name() == "FallingText(Clone)" && !scene->Root(i).IsDestroyRequested()) {
                found.push_back(&scene->Root(i));
            }
        }
        return found;
    }

    Engine::SceneObject& counters;
};

TEST_F(CountersTest, StepCounterShowsPrefixNumberAndPostfix) {
    auto& step = At<DigitalCounterByStep>(counters, "Step");
    auto& padded = At<DigitalCounterByStep>(counters, "Padded");
    step.UpdateValueInstantly(42);
    padded.UpdateValueInstantly(42);
    EXPECT_EQ(TextAt(counters, "Step"), "x42!");
    EXPECT_EQ(TextAt(counters, "Padded"), "000042");
    // Zero keeps the prefix and the postfix but loses the padding, so the padded counter shows 0
    // and not 000000.
    step.UpdateValueInstantly(0);
    padded.UpdateValueInstantly(0);
    EXPECT_EQ(TextAt(counters, "Step"), "x0!");
    EXPECT_EQ(TextAt(counters, "Padded"), "0");
}

TEST_F(CountersTest, StepCounterTakesOneStepPerFrameTowardsTheTargetWithoutPassingIt) {
    auto& step = At<DigitalCounterByStep>(counters, "Step");
    step.UpdateValueInstantly(0);
    std::vector<std::string> shown;
    step.UpdateValue(5);
    shown.push_back(TextAt(counters, "Step"));  // the first step is taken in the frame of the call
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        shown.push_back(TextAt(counters, "Step"));
    }
    // Steps of 2 from 0 give 2 and 4; the third is cut to 5 because a full step would pass the
    // target. The repeated x5! shows that the walk has ended.
    EXPECT_EQ(shown, (std::vector<std::string>{"x2!", "x4!", "x5!", "x5!"}));

    // Downwards, and two overlapping walks take two steps per frame.
    shown.clear();
    step.UpdateValue(-4);
    step.UpdateValue(-4);
    shown.push_back(TextAt(counters, "Step"));
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        shown.push_back(TextAt(counters, "Step"));
    }
    // Each call steps at once, 5 to 3 to 1. The next frame takes two steps, 1 to -1 to -3, and the
    // one after it is cut to -4.
    EXPECT_EQ(shown, (std::vector<std::string>{"x1!", "x-3!", "x-4!", "x-4!"}));
    EXPECT_EQ(step.CurrentValue(), -4);
}

TEST_F(CountersTest, CountersOnAnInactiveObjectShowTheValueAtOnce) {
    // Switching off the root makes both counters inactive through their parent. No frame is run
    // afterwards, so the calls themselves must show the targets.
    counters.SetActive(false);
    At<DigitalCounterByStep>(counters, "Step").UpdateValue(9);
    At<DigitalCounterByTime>(counters, "Time").UpdateValue(300);
    EXPECT_EQ(TextAt(counters, "Step"), "x9!");
    EXPECT_EQ(TextAt(counters, "Time"), "$300");
}

TEST_F(CountersTest, TimeCounterSlidesOverItsDurationAndEndsExactlyOnTheTarget) {
    auto& time = At<DigitalCounterByTime>(counters, "Time");
    // A frame is run first so that the share taken inside UpdateValue is that of a 1/60 s frame.
    Frames(1);
    time.UpdateValueInstantly(100);
    time.UpdateValue(0);
    EXPECT_EQ(time.CurrentValue(), 98) << "the first frame's share is taken at once: 100 - 100/60";
    // With the share from the call this makes 30 of 60 frames; the tolerance of 2 leaves room for
    // rounding to whole numbers.
    Frames(29);
    EXPECT_NEAR(time.CurrentValue(), 50, 2) << "about half way after half a second";
    std::vector<int> values{time.CurrentValue()};
    // About 30 frames are left. The limit of 40 ends the loop if the slide does not, and the check
    // after it then fails.
    for (int i = 0; i < 40 && time.IsUpdating(); ++i) {
        Frames(1);
        values.push_back(time.CurrentValue());
    }
    EXPECT_FALSE(time.IsUpdating());
    EXPECT_EQ(values.back(), 0);
    EXPECT_EQ(TextAt(counters, "Time"), "$0");
    for (std::size_t i = 1; i < values.size(); ++i) {
        EXPECT_LE(values[i], values[i - 1]) << "the value only falls";
    }

    // A new update midway starts again from the value shown at that moment.
    time.UpdateValueInstantly(100);
    time.UpdateValue(0);
    Frames(30);
    const int shown = time.CurrentValue();
    time.UpdateValue(200);
    // From about 50 to 200 the first share is 150/60 = 2.5, which the window of 4 allows. A slide
    // that began again from 100 or 0 would fall outside it.
    EXPECT_GE(time.CurrentValue(), shown);
    EXPECT_LE(time.CurrentValue(), shown + 4);
    Frames(70);
    EXPECT_EQ(TextAt(counters, "Time"), "$200");

    // An instant update stops a running slide.
    time.UpdateValue(0);
    time.UpdateValueInstantly(7);
    // Frames are run after the instant update because a slide still alive would write over the 7.
    Frames(5);
    EXPECT_EQ(TextAt(counters, "Time"), "$7");
    EXPECT_FALSE(time.IsUpdating());
}

TEST_F(CountersTest, DirectCounterWritesThePlainNumber) {
    auto& direct = At<DirectCounterView>(counters, "Direct");
    direct.UpdateValue(-3);
    EXPECT_EQ(TextAt(counters, "Direct"), "-3");
    direct.UpdateValueInstantly(12);
    EXPECT_EQ(TextAt(counters, "Direct"), "12");
}

TEST_F(CountersTest, FallingCounterSpawnsAShortLivedTextNearItsPointPerUpdate) {
    auto& falling = At<FallingCounter>(counters, "Falling");
    falling.UpdateValueInstantly(3);
    EXPECT_TRUE(FallingTexts().empty()) << "an instant update shows nothing";

    for (int value : {5, 6, 7, 8, 9, 10}) {
        falling.UpdateValue(value);
    }
    const std::vector<Engine::SceneObject*> texts = FallingTexts();
    ASSERT_EQ(texts.size(), 6u);
    const glm::vec3 point = counters.Find("Point")->GetTransform().Position();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Engine::SceneObject& text = *texts[i];
        EXPECT_EQ(text.Parent(), nullptr);
        // Matching text i with value 5 + i relies on the scene listing its roots in the order they
        // were created.
        EXPECT_EQ(TextAt(text, "Text"), "+" + std::to_string(5 + i));
        EXPECT_EQ(At<Engine::Text>(text, "Text").Color(), Engine::Color(1, 0, 0, 1));
        EXPECT_TRUE(At<Engine::Animator>(text, "").IsInState("text_fade"));
        // The scatter is measured from the point: up to 1.5 to either side in x and z, but only
        // upwards in y, by at most 0.5.
        const glm::vec3 offset = text.GetTransform().Position() - point;
        EXPECT_LE(std::abs(offset.x), 1.5f);
        EXPECT_GE(offset.y, 0.0f);
        EXPECT_LE(offset.y, 0.5f);
        EXPECT_LE(std::abs(offset.z), 1.5f);
    }
    EXPECT_NE(texts[0]->GetTransform().Position(), texts[1]->GetTransform().Position());

    // The texts were made in the same frame and so expire together: 40 frames fall short of 0.7 s,
    // while 44 make 0.73 s.
    Frames(40);  // 0.67 s
    EXPECT_EQ(FallingTexts().size(), 6u);
    Frames(4);  // past 0.7 s
    EXPECT_TRUE(FallingTexts().empty());
}

}  // namespace
}  // namespace Kelvadon::Utils::UI::Counters
