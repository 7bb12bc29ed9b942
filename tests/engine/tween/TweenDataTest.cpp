/*
 * Checks that the tween enums travel through JSON by name, using a small parameter struct
 * described by a schema as designer data would be.
 */
#include <gtest/gtest.h>

#include "engine/data/Json.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace Engine {
namespace {

struct EffectParameters {
    float Duration = 0.2f;
    TweenUpdate Update = TweenUpdate::Normal;
    Ease Curve = Ease::Linear;
    RotateMode Mode = RotateMode::Shortest;

    // The JSON key is the string given here, not the member's name: Curve is stored as "Ease". The
    // order of the calls is also the order of the keys when written.
    static void Describe(Schema<EffectParameters>& schema) {
        schema.Field("Duration", &EffectParameters::Duration)
            .Field("Update", &EffectParameters::Update)
            .Field("Ease", &EffectParameters::Curve)
            .Field("Mode", &EffectParameters::Mode);
    }
};

TEST(TweenData, EasesUpdatesAndRotateModesAreNamedInDesignerData) {
    EffectParameters parameters;
    // Duration is left out, so it keeps its default of 0.2, as the output below shows.
    FromJson(parameters, R"({"Update":"RealTime","Ease":"InOutBack","Mode":"FullAngle"})");
    EXPECT_EQ(parameters.Update, TweenUpdate::RealTime);
    EXPECT_EQ(parameters.Curve, Ease::InOutBack);
    EXPECT_EQ(parameters.Mode, RotateMode::FullAngle);
    EXPECT_EQ(ToJson(parameters),
              R"({"Duration":0.2,"Update":"RealTime","Ease":"InOutBack","Mode":"FullAngle"})");
    // An unknown name is an error and does not fall back to a default.
    EXPECT_THROW(FromJson(parameters, R"({"Ease":"Wobbly"})"), DataError);
}

}  // namespace
}  // namespace Engine
