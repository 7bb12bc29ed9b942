#pragma once

#include <optional>
#include <string_view>

#include "engine/data/EnumSchema.h"

namespace Engine {

// Easing curves: how a tween's progress (0 to 1 over its duration) maps to the share of the way from its
// start value to its end value. In* curves start slowly, Out* curves end slowly, InOut* do both; Back
// overshoots, Elastic springs, Bounce bounces against the end.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease of a tween that is not given one: OutQuad (fast start, gentle arrival).
constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased share for progress `t` (clamped to 0..1). Every curve gives 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);

// The curve's name as written in designer data ("Linear", "OutQuad", ...), and back.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

// Designer data names an ease as EaseName does.
void Describe(EnumSchema<Ease>& schema);

}  // namespace Engine
