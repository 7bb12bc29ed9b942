#pragma once

#include <vector>

#include "engine/data/Schema.h"

namespace Engine {

// One key of an animation curve: the value at a time and the slopes (value per second) on either side.
struct Keyframe {
    float Time = 0.0f;
    float Value = 0.0f;
    float InTangent = 0.0f;
    float OutTangent = 0.0f;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;

    static void Describe(Schema<Keyframe>& schema) {
        schema.Field("Time", &Keyframe::Time)
            .Field("Value", &Keyframe::Value)
            .Field("InTangent", &Keyframe::InTangent)
            .Field("OutTangent", &Keyframe::OutTangent);
    }
};

// What a curve gives for times before its first key (pre-wrap) or after its last key (post-wrap).
enum class CurveWrapMode {
    Clamp,     // the value of the nearest key
    Loop,      // the keyed span repeats
    PingPong,  // the keyed span repeats, every other repetition backwards
};

inline void Describe(EnumSchema<CurveWrapMode>& schema) {
    schema.Value("Clamp", CurveWrapMode::Clamp)
        .Value("Loop", CurveWrapMode::Loop)
        .Value("PingPong", CurveWrapMode::PingPong);
}

// A float over time: keys joined by cubic Hermite segments (a segment whose tangent is infinite holds the
// value of its first key). No keys evaluates to 0, one key to its value everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time. Keys at equal times keep their given order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // The constant `value` between the two times.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // A straight line between the two points.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Starts and ends with a zero slope.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }
    // Inserts the key at its place in time order and returns its index.
    int AddKey(const Keyframe& key);
    void ClearKeys() { _keys.clear(); }

    CurveWrapMode PreWrapMode() const { return _preWrap; }
    void SetPreWrapMode(CurveWrapMode mode) { _preWrap = mode; }
    CurveWrapMode PostWrapMode() const { return _postWrap; }
    void SetPostWrapMode(CurveWrapMode mode) { _postWrap = mode; }

    float Evaluate(float time) const;

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    float EvaluateInside(float time) const;

    std::vector<Keyframe> _keys;
    CurveWrapMode _preWrap = CurveWrapMode::Clamp;
    CurveWrapMode _postWrap = CurveWrapMode::Clamp;
};

namespace Detail {
// The designer fields of a curve, read before the keys are put in time order.
struct AnimationCurveFields {
    std::vector<Keyframe> Keys;
    CurveWrapMode PreWrapMode = CurveWrapMode::Clamp;
    CurveWrapMode PostWrapMode = CurveWrapMode::Clamp;

    static void Describe(Schema<AnimationCurveFields>& schema) {
        schema.Field("Keys", &AnimationCurveFields::Keys)
            .Field("PreWrapMode", &AnimationCurveFields::PreWrapMode)
            .Field("PostWrapMode", &AnimationCurveFields::PostWrapMode);
    }
};
}  // namespace Detail

// A curve in designer data: {"Keys": [{"Time", "Value", "InTangent", "OutTangent"}, ...], "PreWrapMode",
// "PostWrapMode"}; keys may come in any order.
template <>
struct JsonCodec<AnimationCurve> {
    static nlohmann::ordered_json Write(const AnimationCurve& curve) {
        return JsonCodec<Detail::AnimationCurveFields>::Write(
            {curve.Keys(), curve.PreWrapMode(), curve.PostWrapMode()});
    }
    static void Read(AnimationCurve& curve, const nlohmann::ordered_json& json, ReadContext& context) {
        Detail::AnimationCurveFields fields{curve.Keys(), curve.PreWrapMode(), curve.PostWrapMode()};
        JsonCodec<Detail::AnimationCurveFields>::Read(fields, json, context);
        curve = AnimationCurve(std::move(fields.Keys));
        curve.SetPreWrapMode(fields.PreWrapMode);
        curve.SetPostWrapMode(fields.PostWrapMode);
    }
};

}  // namespace Engine
