// Ranges declared with a record's fields: a value outside is refused at its path with the range in words, a
// field left out is held to its range too (nested records included), and a refused field keeps its value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/data/DataIssue.h"
#include "engine/data/Json.h"

namespace {

using Engine::Schema;

// Both defaults lie inside their ranges, so a Fighter without an Arm in its text raises no issue.
// Distance and Count add the noun to the message: "a distance of more than 0".
struct Reach {
    float Radius = 1.0f;
    int Count = 2;
    static void Describe(Schema<Reach>& s) {
        s.Field("Radius", &Reach::Radius, Engine::Distance(Engine::Above(0.0f)))
            .Field("Count", &Reach::Count, Engine::Count(Engine::Between(1, 50)));
    }
};

struct Fighter {
    int Health = 0;  // no usable default: content must set it
    Reach Arm;
    static void Describe(Schema<Fighter>& s) {
        // Arm is declared without a range of its own; the limits on its members come from Reach.
        s.Field("Health", &Fighter::Health, Engine::AtLeast(1)).Field("Arm", &Fighter::Arm);
    }
};

// The default Radius of 0 breaks the range declared in Reach, so this record is only valid when
// the text sets it.
struct Loose {
    Reach Spare{0.0f, 2};
    static void Describe(Schema<Loose>& s) { s.Field("Spare", &Loose::Spare); }
};

struct Heavy : Fighter {
    float Rest = 1.0f;
    static void Describe(Schema<Heavy>& s) {
        // Inherit brings the ranges of the base along with its fields.
        s.Inherit<Fighter>().Field("Rest", &Heavy::Rest, Engine::Seconds(Engine::AtLeast(0.0f)));
    }
};

// Reads text over a record with its defaults and returns each issue as path and message, without a
// file name. An empty list means that nothing was thrown. T cannot be deduced and has to be named
// in the call.
template <class T>
std::vector<std::string> ProblemsOf(const char* text) {
    T record;
    try {
        Engine::FromJson(record, text);
    } catch (const Engine::DataError& error) {
        std::vector<std::string> lines;
        for (const Engine::DataIssue& issue : error.Issues()) {
            lines.push_back(issue.Path + ": " + issue.Message);
        }
        return lines;
    }
    return {};
}

struct Case {
    const char* Text;
    std::vector<std::string> Problems;
};

class FighterRangeTest : public ::testing::TestWithParam<Case> {};

TEST_P(FighterRangeTest, ReportsEachValueOutsideItsRangeOnce) {
    EXPECT_EQ(ProblemsOf<Fighter>(GetParam().Text), GetParam().Problems);
}

// Zero is refused in two wordings: "found 0" when the text gives it, "left out, it reads 0" when
// it is the default. Limits of Between are included, so 50 passes and 51 does not. A value of the
// wrong kind gets one issue and no second one about the range: -1e9 is whole, but its exponent
// makes it a floating-point number, so it is not taken as an integer.
INSTANTIATE_TEST_SUITE_P(
    Values, FighterRangeTest,
    ::testing::Values(Case{R"({"Health": 1})", {}},
                      Case{R"({"Health": 1, "Arm": {"Radius": 0.5, "Count": 50}})", {}},
                      Case{R"({"Health": 0})", {"$.Health: expected 1 or more, found 0"}},
                      Case{R"({})", {"$.Health: expected 1 or more; left out, it reads 0"}},
                      Case{R"({"Health": 3, "Arm": {"Radius": 0, "Count": 51}})",
                           {"$.Arm.Radius: expected a distance of more than 0, found 0",
                            "$.Arm.Count: expected a count of 1 to 50, found 51"}},
                      Case{R"({"Health": 3, "Arm": {"Count": -1e9}})",
                           {"$.Arm.Count: expected a 32-bit integer, found -1000000000.0"}},
                      Case{R"({"Health": "many"})",
                           {"$.Health: expected a 32-bit integer, found \"many\""}}));

TEST(ValueRangeTest, ANestedRecordLeftOutIsHeldToItsRangesWithItsDefaults) {
    EXPECT_EQ(
        ProblemsOf<Loose>("{}"),
        std::vector<std::string>{"$.Spare.Radius: expected a distance of more than 0; left out, it reads 0"});
    // Count is left out here and held to its range with its default, 2, which lies within 1 to 50.
    EXPECT_EQ(ProblemsOf<Loose>(R"({"Spare": {"Radius": 2}})"), std::vector<std::string>{});
}

TEST(ValueRangeTest, ADerivedRecordKeepsItsBasesRanges) {
    EXPECT_EQ(ProblemsOf<Heavy>(R"({"Health": 0, "Rest": -1})"),
              (std::vector<std::string>{"$.Health: expected 1 or more, found 0",
                                        "$.Rest: expected a time of 0 seconds or more, found -1"}));
}

TEST(ValueRangeTest, ARefusedValueLeavesItsFieldAsItWas) {
    Fighter fighter;
    // Set to neither the default nor the value in the text, so that a reset to 0 would be noticed
    // as well as a stored -3.
    fighter.Health = 7;
    EXPECT_THROW(Engine::FromJson(fighter, R"({"Health": -3, "Arm": {"Count": 4}})"), Engine::DataError);
    EXPECT_EQ(fighter.Health, 7);
    EXPECT_EQ(fighter.Arm.Count, 4) << "the other fields are read";
}

// Numbers lose a trailing .0, and a unit goes directly behind the number, even inside a phrase: "0
// seconds or more".
TEST(ValueRangeTest, SaysTheRangeInWords) {
    EXPECT_EQ(Engine::AtLeast(0).Words(), "0 or more");
    EXPECT_EQ(Engine::Above(0.0f).Words(), "more than 0");
    EXPECT_EQ(Engine::Between(1, 50).Words(), "1 to 50");
    EXPECT_EQ(Engine::AboveUpTo(0.0f, 1.5f).Words(), "more than 0 and at most 1.5");
    EXPECT_EQ(Engine::Degrees(Engine::Between(0.0f, 180.0f)).Words(), "an angle of 0 to 180 degrees");
    EXPECT_EQ(Engine::Seconds(Engine::Above(0.25f)).Words(), "a time of more than 0.25 seconds");
    EXPECT_EQ(Engine::Seconds(Engine::AtLeast(0.0f)).Words(), "a time of 0 seconds or more");
}

// Every ordered comparison with NaN is false, so a check written as "not below the minimum" would
// let it in.
TEST(ValueRangeTest, NotANumberIsOutsideEveryBoundedRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Engine::AtLeast(0.0f).Contains(nan));
    EXPECT_FALSE(Engine::Above(0.0f).Contains(nan));
    EXPECT_TRUE(Engine::Between(0.0f, 1.0f).Contains(1.0f));
    // nextafter gives the closest float above 1, so the upper limit is shown to be included with
    // nothing beyond it.
    EXPECT_FALSE(Engine::Between(0.0f, 1.0f).Contains(std::nextafter(1.0f, 2.0f)));
}

}  // namespace
