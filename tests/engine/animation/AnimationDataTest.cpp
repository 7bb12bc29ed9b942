/*
 * Checks how animation values are read from JSON text and written back. Curves make the full round
 * trip through FromJson and ToJson, while particle modules are read into existing objects, where
 * only the keys present change anything. Bad values have to raise a DataError that says where they
 * stand. The tests work on plain values, without files or a runtime.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/ParticleModules.h"
#include "engine/data/Json.h"

namespace Engine {
namespace {

using ::testing::HasSubstr;

TEST(AnimationData, ACurveIsReadWithItsKeysInTimeOrderAndWrittenBackTheSame) {
    AnimationCurve pattern;
    // The keys come out of time order and without tangents, and no PreWrapMode is given. Reading
    // has to sort them and fall back to zero tangents and Clamp.
    FromJson(
        pattern,
        R"({"Keys":[{"Time":1,"Value":0},{"Time":0,"Value":0},{"Time":0.5,"Value":1}],"PostWrapMode":"PingPong"})");
    ASSERT_EQ(pattern.Length(), 3);
    EXPECT_EQ(pattern.Keys()[0].Time, 0.0f);
    EXPECT_EQ(pattern.Keys()[1].Time, 0.5f);
    EXPECT_EQ(pattern.PreWrapMode(), CurveWrapMode::Clamp);
    EXPECT_EQ(pattern.PostWrapMode(), CurveWrapMode::PingPong);
    EXPECT_FLOAT_EQ(pattern.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(pattern.Evaluate(1.5f), 1.0f) << "ping-pong: 1.5 mirrors back to 0.5";

    const std::string text = ToJson(pattern);
    // The text is compared exactly, so the writer has to put out the fields the input left away as
    // well, in a fixed order.
    EXPECT_EQ(
        text,
        R"({"Keys":[{"Time":0.0,"Value":0.0,"InTangent":0.0,"OutTangent":0.0},{"Time":0.5,"Value":1.0,"InTangent":0.0,)"
        R"("OutTangent":0.0},{"Time":1.0,"Value":0.0,"InTangent":0.0,"OutTangent":0.0}],"PreWrapMode":"Clamp",)"
        R"("PostWrapMode":"PingPong"})");
    AnimationCurve again;
    FromJson(again, text);
    EXPECT_EQ(again, pattern);
}

TEST(AnimationData, ParticleModulesReadInPlaceAndBadValuesAreNamedByPath) {
    ShapeModule shape;
    // Set before reading, because a reader that started from a fresh module would lose this value.
    shape.Radius = 3.0f;
    FromJson(shape, R"({"ShapeType":"Circle","Scale":[2,2,0]})");
    EXPECT_EQ(shape.ShapeType, ParticleShapeType::Circle);
    EXPECT_EQ(shape.Scale, glm::vec3(2.0f, 2.0f, 0.0f));
    EXPECT_EQ(shape.Radius, 3.0f) << "an absent key leaves its field";

    TextureSheetAnimationModule sheet;
    FromJson(sheet, R"({"Enabled":true,"NumTilesX":4,"NumTilesY":2,"Animation":"SingleRow","RowIndex":1})");
    EXPECT_TRUE(sheet.Enabled);
    EXPECT_EQ(sheet.Animation, ParticleSheetAnimation::SingleRow);
    EXPECT_FLOAT_EQ(sheet.FrameOverTime.Evaluate(0.3f), 0.3f) << "the default frame curve stays";

    EmissionModule emission;
    try {
        // The last argument names the source for the message. Array positions in the path count
        // from zero, so the faulty second burst is Bursts[1].
        FromJson(emission, R"({"Bursts":[{"Time":0,"Count":5},{"Time":0.5,"Count":"many"}]})",
                 {"coins.json"});
        ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
        EXPECT_THAT(e.what(), HasSubstr("coins.json"));
        EXPECT_THAT(e.what(), HasSubstr("$.Bursts[1].Count"));
    }
    try {
        FromJson(shape, R"({"ShapeType":"Donut"})");
        ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
        // For an unknown enum name the message lists the names that would be accepted.
        EXPECT_THAT(e.what(), HasSubstr(R"("Sphere", "Cone", "Box", "Circle")"));
    }
}

}  // namespace
}  // namespace Engine
