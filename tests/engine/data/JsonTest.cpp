/*
 * Writes records to JSON text and reads text back over them, checking both directions through each
 * record's Describe function, which names its fields. SampleProfile supplies a filled record;
 * tests pass it to ToJson, or lay text over it with FromJson and compare the text of the whole
 * record, so a field that changed by accident shows as well. Text that cannot be read ends in a
 * DataError carrying a list of issues, and the tests compare its wording exactly. Two tables of
 * cases hold the rules for overwriting and for errors, and smaller records cover floats, custom
 * codecs, inheritance and engine types.
 */
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/data/Json.h"

namespace {

using Engine::DataError;
using Engine::Schema;

enum class Speed { Off = 0, Slow = 1, Fast = 2 };
// An enum cannot have a static member function, so its names are declared by a free function
// beside it. The order of the Value calls is the order in which the names appear in the error for
// an unknown name.
void Describe(Engine::EnumSchema<Speed>& e) {
    e.Value("Off", Speed::Off).Value("Slow", Speed::Slow).Value("Fast", Speed::Fast);
}

// Stays an aggregate, because SampleProfile assigns it from a braced list in member order:
// Elapsed, then Target.
struct Timer {
    float Elapsed = 0.0f;
    float Target = 0.0f;
    static void Describe(Schema<Timer>& s) {
        s.Field("Elapsed", &Timer::Elapsed).Field("Target", &Timer::Target);
    }
};

// The defaults matter to the list cases: an element read from {"Amount":5} keeps the empty Id of a
// new Entry.
struct Entry {
    std::string Id;
    int Amount = 0;
    static void Describe(Schema<Entry>& s) { s.Field("Id", &Entry::Id).Field("Amount", &Entry::Amount); }
};

class Profile {
public:
    int Count = 0;
    bool Flag = false;
    Timer Time;
    std::vector<Entry> Entries;
    Speed Pace = Speed::Off;
    glm::vec3 Offset{0.0f};
    std::string Label;
    std::function<void()> Changed;  // not a field: never written, never read

    int Secret() const { return _secret; }
    void SetSecret(int value) { _secret = value; }

    // The order of the Field calls is the order of the keys in the text and in the list of
    // expected keys after an unknown one, so moving a line changes the expected strings below. As
    // a static member it may take the address of the private _secret.
    static void Describe(Schema<Profile>& s) {
        s.Field("Count", &Profile::Count)
            .Field("Flag", &Profile::Flag)
            .Field("Time", &Profile::Time)
            .Field("Entries", &Profile::Entries)
            .Field("Pace", &Profile::Pace)
            .Field("Offset", &Profile::Offset)
            .Field("Label", &Profile::Label)
            .Field("_secret", &Profile::_secret);
    }

private:
    int _secret = 0;
};

// The SAMPLE macros further down spell out the same values as text, so a change here has to be
// made there too.
Profile SampleProfile() {
    Profile p;
    p.Count = 3;
    p.Flag = true;
    p.Time = {12.5f, 0.1f};
    p.Entries = {{"gold", 40}, {"gems", -2}};
    p.Pace = Speed::Slow;
    // The three numbers take three written forms: 1.0 keeps its decimal point, -0.25 is plain, and
    // 3e-7f comes out with an exponent as 3e-07.
    p.Offset = {1.0f, -0.25f, 3e-7f};
    // The label has a letter outside ASCII, which is written as it is, and quotes, which must be
    // escaped.
    p.Label = "r\u00f6bot \"one\"";
    p.SetSecret(7);
    return p;
}

TEST(JsonTest, WritesFieldsInDeclarationOrderAsCompactText) {
    const std::string text = Engine::ToJson(SampleProfile());
    EXPECT_EQ(
        text,
        "{\"Count\":3,\"Flag\":true,\"Time\":{\"Elapsed\":12.5,\"Target\":0.1},"
        "\"Entries\":[{\"Id\":\"gold\",\"Amount\":40},{\"Id\":\"gems\",\"Amount\":-2}],"
        "\"Pace\":\"Slow\",\"Offset\":[1.0,-0.25,3e-07],\"Label\":\"r\u00f6bot \\\"one\\\"\",\"_secret\":7}");
}

TEST(JsonTest, RoundTripGivesTheSameRecord) {
    const Profile original = SampleProfile();
    // Starts from the defaults, so a value that matches afterwards must have come from the text.
    Profile copy;
    Engine::FromJson(copy, Engine::ToJson(original));
    // Profile has no equality operator, so the two texts stand in for it. The checks below look at
    // the members themselves, since a field that was neither written nor read would leave both
    // texts alike.
    EXPECT_EQ(Engine::ToJson(copy), Engine::ToJson(original));
    EXPECT_EQ(copy.Secret(), 7);
    EXPECT_EQ(copy.Entries.size(), 2u);
    EXPECT_EQ(copy.Time.Target, 0.1f);
}

struct OneFloat {
    float Value = 0.0f;
    static void Describe(Schema<OneFloat>& s) { s.Field("V", &OneFloat::Value); }
};

// Sends one float through text and back. The receiving record starts at 0, so a value that was not
// read shows up for every input but zero.
float ReadBack(float value) {
    OneFloat record{value};
    OneFloat read{};
    Engine::FromJson(read, Engine::ToJson(record));
    return read.Value;
}

// Draws bit patterns rather than floats, so subnormals and negative zero are within reach.
// Infinities and NaN are discarded before the check.
RC_GTEST_PROP(JsonFloatTest, EveryFiniteFloatReadsBackBitForBit, (std::uint32_t bits)) {
    const float value = std::bit_cast<float>(bits);
    RC_PRE(std::isfinite(value));
    // Compares bits because == would take -0.0 and 0.0 for the same value.
    RC_ASSERT(std::bit_cast<std::uint32_t>(ReadBack(value)) == bits);
}

TEST(JsonFloatTest, ShortFormsAndTheDoubleRoundingCases) {
    EXPECT_EQ(Engine::ToJson(OneFloat{0.1f}), "{\"V\":0.1}");
    EXPECT_EQ(Engine::ToJson(OneFloat{-2.0f}), "{\"V\":-2.0}");
    // 16777216 is 2 to the 24th; it is written out in full with .0 and not with an exponent.
    EXPECT_EQ(Engine::ToJson(OneFloat{16777216.0f}), "{\"V\":16777216.0}");
    // The shortest decimal of these floats, read as a double, narrows to a neighbouring float.
    for (float tricky : {7.038531e-26f, -7.038531e-26f, std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()}) {
        // Reading a decimal as a double and then narrowing it rounds twice: a double that lands
        // exactly halfway between two floats may go to the wrong one. The largest float has a trap
        // of its own, as its shortest decimal, 3.4028235e38, is slightly above it as a double, so
        // a reader that compared with max() before narrowing would refuse it.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(ReadBack(tricky)), std::bit_cast<std::uint32_t>(tricky))
            << tricky;
    }
}

TEST(JsonTest, IntegersArePlainDecimal) {
    Profile p;
    // The literal 2147483648 does not fit an int, so the smallest int is spelled as a difference.
    p.Count = -2147483647 - 1;
    p.SetSecret(2147483647);
    const std::string text = Engine::ToJson(p);
    // The comma after the number, and the brace in the next check, are part of the search so that
    // a longer number or a trailing .0 would not match. The brace also relies on _secret being the
    // last field.
    EXPECT_NE(text.find("\"Count\":-2147483648,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"_secret\":2147483647}"), std::string::npos) << text;
}

// One row of the table: Text is read over SampleProfile(), and Name becomes the end of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct OverwriteCase {
    const char* Name;
    const char* Text;
    const char* Expected;  // the whole record afterwards
};

class OverwriteTest : public ::testing::TestWithParam<OverwriteCase> {};

TEST_P(OverwriteTest, ReadsInPlace) {
    const OverwriteCase& c = GetParam();
    Profile p = SampleProfile();
    const Timer* timer = &p.Time;
    // Ignore is needed for the case with the keys Unknown and Old; under Report they would raise a
    // DataError.
    Engine::FromJson(p, c.Text, {"save.kd", Engine::UnknownKeys::Ignore});
    EXPECT_EQ(Engine::ToJson(p), c.Expected);
    EXPECT_EQ(&p.Time, timer);
}

// SampleProfile() written out; each case changes part of it.
#define SAMPLE_HEAD "{\"Count\":3,\"Flag\":true,"
// The pieces are string literals that the compiler joins, cut so that a case can swap the time or
// the entries and keep the rest. Each piece but the last ends in a comma, the head opens the
// object and the tail closes it.
#define SAMPLE_TIME "\"Time\":{\"Elapsed\":12.5,\"Target\":0.1},"
#define SAMPLE_ENTRIES "\"Entries\":[{\"Id\":\"gold\",\"Amount\":40},{\"Id\":\"gems\",\"Amount\":-2}],"
#define SAMPLE_TAIL \
    "\"Pace\":\"Slow\",\"Offset\":[1.0,-0.25,3e-07],\"Label\":\"r\u00f6bot \\\"one\\\"\",\"_secret\":7}"
#define SAMPLE SAMPLE_HEAD SAMPLE_TIME SAMPLE_ENTRIES SAMPLE_TAIL

// Two rules are easy to mix up here. A nested record is read field by field:
// {"Time":{"Target":60}} leaves Elapsed at 12.5. A list is replaced whole:
// {"Entries":[{"Amount":5}]} leaves one entry whose Id is empty, not "gold", because elements
// start from their defaults and not from the old ones. An enum given as 2 is written back as
// "Fast", and the float fields accept 3 and 2.5e1, written back as 3.0 and 25.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverwriteTest,
    ::testing::Values(
        OverwriteCase{"EmptyTextChangesNothing", "", SAMPLE},
        OverwriteCase{"BlankTextChangesNothing", " \n\t", SAMPLE},
        OverwriteCase{"EmptyObjectChangesNothing", "{}", SAMPLE},
        OverwriteCase{"PresentKeyReplacesItsField", "{\"Count\":9,\"_secret\":0}",
                      "{\"Count\":9,\"Flag\":true," SAMPLE_TIME SAMPLE_ENTRIES
                      "\"Pace\":\"Slow\",\"Offset\":[1.0,-0.25,3e-07],\"Label\":\"r\u00f6bot \\\"one\\\"\","
                      "\"_secret\":0}"},
        OverwriteCase{"KeysInAnyOrder", "{\"Flag\":false,\"Count\":1}",
                      "{\"Count\":1,\"Flag\":false," SAMPLE_TIME SAMPLE_ENTRIES SAMPLE_TAIL},
        OverwriteCase{"UnknownKeysAreIgnored", "{\"Unknown\":{\"x\":1},\"Count\":4,\"Time\":{\"Old\":true}}",
                      "{\"Count\":4,\"Flag\":true," SAMPLE_TIME SAMPLE_ENTRIES SAMPLE_TAIL},
        OverwriteCase{"NestedRecordFieldByField", "{\"Time\":{\"Target\":60}}",
                      SAMPLE_HEAD "\"Time\":{\"Elapsed\":12.5,\"Target\":60.0}," SAMPLE_ENTRIES SAMPLE_TAIL},
        OverwriteCase{"ListReplacedWhole", "{\"Entries\":[{\"Amount\":5}]}",
                      SAMPLE_HEAD SAMPLE_TIME "\"Entries\":[{\"Id\":\"\",\"Amount\":5}]," SAMPLE_TAIL},
        OverwriteCase{"EmptyListEmptiesIt", "{\"Entries\":[]}",
                      SAMPLE_HEAD SAMPLE_TIME "\"Entries\":[]," SAMPLE_TAIL},
        OverwriteCase{"EnumByValue", "{\"Pace\":2}",
                      SAMPLE_HEAD SAMPLE_TIME SAMPLE_ENTRIES
                      "\"Pace\":\"Fast\",\"Offset\":[1.0,-0.25,3e-07],\"Label\":\"r\u00f6bot \\\"one\\\"\","
                      "\"_secret\":7}"},
        OverwriteCase{"IntegralFloatAndIntegerForFloats", "{\"Time\":{\"Elapsed\":3,\"Target\":2.5e1}}",
                      SAMPLE_HEAD "\"Time\":{\"Elapsed\":3.0,\"Target\":25.0}," SAMPLE_ENTRIES SAMPLE_TAIL}),
    [](const auto& info) { return std::string(info.param.Name); });

// Text is a std::string and not a C string because one case has a NUL byte in the middle and
// others are built from thousands of repeated characters. Messages holds the complete list of
// issues in the order they are reported.
struct ErrorCase {
    const char* Name;
    std::string Text;
    std::vector<std::string> Messages;
};

class ReadErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ReadErrorTest, NamesFilePathAndExpectation) {
    const ErrorCase& c = GetParam();
    Profile p = SampleProfile();
    try {
        // Report turns unknown keys into issues, which the case with "Cuont" and "Extra" depends
        // on.
        Engine::FromJson(p, c.Text, {"settings/profile.json", Engine::UnknownKeys::Report});
        // Reached only when nothing was thrown; without it, text that is wrongly accepted would
        // pass the test.
        FAIL() << "no error";
    } catch (const DataError& error) {
        std::vector<std::string> messages;
        for (const auto& issue : error.Issues()) {
            EXPECT_EQ(issue.File, "settings/profile.json");
            messages.push_back(issue.ToString());
        }
        // Comparing whole lists checks number and order too: WrongScalar expects three issues from
        // one read, so reading goes on after the first bad field.
        EXPECT_EQ(messages, c.Messages);
    }
}

// Columns count from 1. In NestedTooDeep the outer object is level 1 and the first bracket, at
// column 12, is level 2, so level 513 opens at column 523; its path has 511 indices, shown as 5,
// then 500 left out, then 6. In NulAndGarbageAfterTheText the object takes 11 characters, so the
// NUL is at column 12, and the length 19 is passed because a C string would end there. A number
// too big for a float but not for a double, 1e39, is refused by the field, while 1e400 is refused
// with its place in the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadErrorTest,
    ::testing::Values(
        ErrorCase{"NotJson",
                  "{\"Count\":tru}",
                  {"settings/profile.json: $.Count: expected valid JSON: parse error at line 1, column 13: "
                   "syntax error "
                   "while parsing value - invalid literal; last read: '\"Count\":tru}'"}},
        ErrorCase{"NotAnObject", "[1]", {"settings/profile.json: $: expected an object, found an array"}},
        ErrorCase{"WrongScalar",
                  "{\"Count\":\"3\",\"Flag\":1,\"Label\":null}",
                  {"settings/profile.json: $.Count: expected a 32-bit integer, found \"3\"",
                   "settings/profile.json: $.Flag: expected true or false, found 1",
                   "settings/profile.json: $.Label: expected a string, found null"}},
        ErrorCase{"IntegerOutOfRange",
                  "{\"Count\":3000000000,\"_secret\":1.5}",
                  {"settings/profile.json: $.Count: expected a 32-bit integer, found 3000000000",
                   "settings/profile.json: $._secret: expected a 32-bit integer, found 1.5"}},
        ErrorCase{"FloatOutOfRange",
                  "{\"Time\":{\"Target\":1e39}}",
                  {"settings/profile.json: $.Time.Target: expected a number in single-precision range, found "
                   "1e+39"}},
        ErrorCase{"InsideAList",
                  "{\"Entries\":[{\"Id\":\"a\"},{\"Amount\":\"many\"}]}",
                  {"settings/profile.json: $.Entries[1].Amount: expected a 32-bit integer, found \"many\""}},
        ErrorCase{
            "UnknownEnumName",
            "{\"Pace\":\"Medium\"}",
            {"settings/profile.json: $.Pace: expected one of \"Off\", \"Slow\", \"Fast\" or an integer, "
             "found \"Medium\""}},
        ErrorCase{"VectorOfWrongSize",
                  "{\"Offset\":[1,2]}",
                  {"settings/profile.json: $.Offset: expected an array of 3 numbers, found an array"}},
        ErrorCase{"VectorElement",
                  "{\"Offset\":[1,\"2\",3]}",
                  {"settings/profile.json: $.Offset[1]: expected a number, found \"2\""}},
        ErrorCase{
            "UnknownKeysReported",
            "{\"Cuont\":1,\"Time\":{\"Elapsed\":1,\"Extra\":2}}",
            {"settings/profile.json: $.Cuont: unknown key; expected one of \"Count\", \"Flag\", \"Time\", "
             "\"Entries\", \"Pace\", \"Offset\", \"Label\", \"_secret\"",
             "settings/profile.json: $.Time.Extra: unknown key; expected one of \"Elapsed\", \"Target\""}},
        // What the JSON library refuses is said in our words, with the path reached.
        ErrorCase{
            "NumberBeyondADouble",
            "{\"Time\":{\"Target\":-222E222222}}",
            {"settings/profile.json: $.Time.Target: expected a number within the range of a double (about "
             "\u00b11.8e308), found -222E222222 at line 1, column 19"}},
        ErrorCase{
            "NumberBeyondADoubleInAList",
            "{\"Entries\":[{},{\"Amount\":1e400}]}",
            {"settings/profile.json: $.Entries[1].Amount: expected a number within the range of a double "
             "(about \u00b11.8e308), found 1e400 at line 1, column 26"}},
        ErrorCase{
            "NestedTooDeep",
            "{\"Entries\":" + std::string(20000, '[') + std::string(20000, ']') + "}",
            {"settings/profile.json: $.Entries[0][0][0][0][0][... 500 more levels ...][0][0][0][0][0][0]: "
             "expected JSON nested at most 512 levels deep (arrays and objects); it goes deeper at line 1, "
             "column 523"}},
        ErrorCase{
            "NulAndGarbageAfterTheText",
            std::string("{\"Count\":1}\0garbage", 19),
            {"settings/profile.json: $: expected nothing after the JSON text, found a NUL byte at line 1, "
             "column 12"}},
        // A key given twice would let the later value win unseen, at any depth.
        ErrorCase{"ADuplicatedKey",
                  "{\"Count\":1,\"Flag\":true,\"Count\":9}",
                  {"settings/profile.json: $.Count: expected each key once in an object, found \"Count\" "
                   "again"}},
        ErrorCase{"ADuplicatedKeyInAListEntry",
                  "{\"Entries\":[{},{\"Amount\":1,\"Amount\":2}]}",
                  {"settings/profile.json: $.Entries[1].Amount: expected each key once in an object, found "
                   "\"Amount\" again"}},
        ErrorCase{"ASecondValue",
                  "{\"Count\":1}\n[2]",
                  {"settings/profile.json: $: expected nothing after the JSON text, found more at line 2, "
                   "column 1"}},
        ErrorCase{"LongTokensAreShortened",
                  "{\"Label\":\"" + std::string(5000, 'x') + "\\q\"}",
                  {"settings/profile.json: $.Label: expected valid JSON: parse error at line 1, column 5012: "
                   "syntax error while parsing value - invalid string: forbidden character after backslash; "
                   "last read: '\"" +
                   std::string(42, 'x') + "..."}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A field whose reader asks the JSON library for a type without checking first, as a careless codec would.
struct Careless {
    std::string Text;
};

// After is declared behind Value so that a test can see whether reading goes on once Value has
// failed.
struct CarelessHolder {
    Careless Value;
    int After = 0;
    static void Describe(Schema<CarelessHolder>& s) {
        s.Field("Value", &CarelessHolder::Value).Field("After", &CarelessHolder::After);
    }
};

}  // namespace

// A specialization has to stand in a namespace that encloses the template, so the unnamed
// namespace is closed before it and opened again after it. Careless is still visible here, as both
// are in the same translation unit.
template <>
struct Engine::JsonCodec<Careless> {
    static nlohmann::ordered_json Write(const Careless& value) { return value.Text; }
    static void Read(Careless& value, const nlohmann::ordered_json& json, ReadContext&) {
        // get throws the library's own type_error when the value is not a string. Nothing catches
        // it here, so turning it into an issue is left to the caller of Read.
        value.Text = json.get<std::string>();
    }
};

namespace {

TEST(JsonTest, AFailureOfTheJsonLibraryInsideAFieldIsADataErrorWithItsPath) {
    CarelessHolder holder;
    try {
        Engine::FromJson(holder, R"({"Value": 3, "After": 2})", {"settings/careless.json"});
        FAIL() << "no error";
    } catch (const DataError& error) {
        // One issue makes one line: file, path, message. The library's reason is kept in brackets.
        EXPECT_EQ(
            std::string(error.what()),
            "settings/careless.json: $.Value: expected a value of another kind here (type must be string, "
            "but is number)");
    }
    // After starts at 0, so the 2 shows that the fields behind the failed one were still read.
    EXPECT_EQ(holder.After, 2);
}

TEST(JsonTest, ABadFieldIsLeftAsItWasWhileTheOthersAreRead) {
    Profile p = SampleProfile();
    // The first two numbers of Offset are valid, yet none of the three may be stored: a vector is
    // taken whole or not at all.
    EXPECT_THROW(Engine::FromJson(p, "{\"Count\":\"x\",\"Flag\":false,\"Offset\":[9,9,\"9\"]}"), DataError);
    EXPECT_EQ(p.Count, 3);
    EXPECT_FALSE(p.Flag);
    EXPECT_EQ(p.Offset, glm::vec3(1.0f, -0.25f, 3e-7f));
}

TEST(JsonTest, EnumValueWithoutANameIsWrittenAsItsNumber) {
    Profile p;
    // The underlying type of an enum class is int unless stated, so 5 is a valid value of Speed
    // even though no enumerator has it.
    p.Pace = static_cast<Speed>(5);
    EXPECT_NE(Engine::ToJson(p).find("\"Pace\":5,"), std::string::npos);
    Profile read;
    // A number needs no matching name, unlike a string: "Medium" is refused in the error cases
    // above, while 5 is kept.
    Engine::FromJson(read, "{\"Pace\":5}");
    EXPECT_EQ(static_cast<int>(read.Pace), 5);
}

struct BaseSettings {
    float Duration = 0.2f;
    static void Describe(Schema<BaseSettings>& s) { s.Field("Duration", &BaseSettings::Duration); }
};
struct ExtendedSettings : BaseSettings {
    bool Loop = false;
    // This Describe hides the one of the base, so the base's fields appear only through the
    // Inherit call. Calling it first puts them first in the text.
    static void Describe(Schema<ExtendedSettings>& s) {
        s.Inherit<BaseSettings>().Field("Loop", &ExtendedSettings::Loop);
    }
};

TEST(JsonTest, InheritedFieldsComeFirst) {
    ExtendedSettings settings;
    EXPECT_EQ(Engine::ToJson(settings), "{\"Duration\":0.2,\"Loop\":false}");
    // The keys are given in the other order on purpose, as declaration order binds writing only.
    Engine::FromJson(settings, "{\"Loop\":true,\"Duration\":1}");
    EXPECT_EQ(settings.Duration, 1.0f);
    EXPECT_TRUE(settings.Loop);
}

struct Twice {
    int A = 0;
    int B = 0;
    static void Describe(Schema<Twice>& s) { s.Field("A", &Twice::A).Field("A", &Twice::B); }
};

// The clash is in the declaration and not in any content, so it is a std::logic_error. It shows
// when the record is first used, here on writing, and not when it is compiled.
TEST(JsonTest, AFieldNameDeclaredTwiceIsRefused) {
    EXPECT_THROW(Engine::ToJson(Twice{}), std::logic_error);
}

}  // namespace

namespace {

struct Look {
    Engine::Color Tint;
    Engine::LayerMask Hits;
    // The first argument is w, so this is the rotation that turns nothing.
    glm::quat Facing{1.0f, 0.0f, 0.0f, 0.0f};
    static void Describe(Schema<Look>& s) {
        s.Field("Tint", &Look::Tint).Field("Hits", &Look::Hits).Field("Facing", &Look::Facing);
    }
};

TEST(JsonTest, ColoursLayerMasksAndRotations) {
    Look look;
    look.Tint = Engine::Color(0.1f, 0.5f, 1.0f, 0.25f);
    // Layers 3 and 31 give 8 + 2147483648 = 2147483656, which is beyond a signed 32-bit integer,
    // so the mask must be written as unsigned.
    look.Hits = Engine::LayerMask::FromLayer(3).With(31);
    look.Facing = Engine::EulerToQuat({0.0f, 90.0f, 0.0f});
    const std::string text = Engine::ToJson(look);
    // The comparison stops before Facing, whose angles are worked out from a quaternion and need
    // not come out as round numbers.
    EXPECT_EQ(text.substr(0, text.find(",\"Facing\"")), "{\"Tint\":[0.1,0.5,1.0,0.25],\"Hits\":2147483656");
    Look read;
    Engine::FromJson(read, text);
    EXPECT_EQ(read.Tint, look.Tint);
    EXPECT_EQ(read.Hits, look.Hits);
    // The dot product of two unit quaternions is 1 when they are equal, which allows for rounding
    // that a comparison of members would not.
    EXPECT_NEAR(glm::dot(read.Facing, look.Facing), 1.0f, 1e-6f);

    // The second accepted form of each type: colour digits in pairs with alpha last (80 is 128, 40
    // is 64), a list of layer numbers (layers 0 and 8 give 1 + 256 = 0x101), and Euler angles in
    // degrees.
    Engine::FromJson(read, R"({"Tint":"#FF800040","Hits":[0,8],"Facing":[90,0,0]})");
    EXPECT_EQ(read.Tint, Engine::Color(1.0f, 128.0f / 255.0f, 0.0f, 64.0f / 255.0f));
    EXPECT_EQ(read.Hits.Value(), 0x101u);
    EXPECT_NEAR(glm::dot(read.Facing, Engine::EulerToQuat({90.0f, 0.0f, 0.0f})), 1.0f, 1e-6f);

    try {
        Engine::FromJson(read, R"({"Tint":[1,2],"Hits":[32],"Facing":{"y":90}})");
        FAIL();
    } catch (const DataError& error) {
        // No file name was passed, so each line starts at the path. The three issues are joined by
        // line breaks, and layer 32 is the first number past the range.
        EXPECT_EQ(std::string(error.what()),
                  "$.Tint: expected a colour: [r, g, b, a] or [r, g, b] with channels 0..1, or \"#RRGGBB\", "
                  "found an "
                  "array\n"
                  "$.Hits[0]: expected a layer number 0..31, found 32\n"
                  "$.Facing: expected Euler angles in degrees, [x, y, z], found an object");
    }
}

TEST(JsonTest, ObjectAndAssetReferencesNeedContent) {
    struct Holder {
        Engine::Ref<Engine::SceneObject> Target;
        static void Describe(Schema<Holder>& s) { s.Field("Target", &Holder::Target); }
    };
    Holder holder;
    // An empty reference is written as null and not left out.
    EXPECT_EQ(Engine::ToJson(holder), "{\"Target\":null}");
    try {
        // Reading bare text offers no objects among which "door" could be looked up, so the
        // reference is refused whatever it names.
        Engine::FromJson(holder, R"({"Target":"door"})", {"loose.json"});
        FAIL();
    } catch (const DataError& error) {
        EXPECT_EQ(
            std::string(error.what()),
            "loose.json: $.Target: a reference to an object can only be read from a template or a scene");
    }
}

}  // namespace
