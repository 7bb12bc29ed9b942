/*
 * Evaluates a curve through keys sorted by time. Evaluate answers the degenerate curves itself,
 * brings a time outside the keys back into their range by the wrap mode of that side, and hands it
 * to EvaluateInside, which blends the two neighbouring keys. The constructor and AddKey keep the
 * sort order that the binary searches depend on.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.Time < b.Time;
}

// `value` moved into [0, span) by whole spans.
double Wrap(double value, double span) {
    // fmod keeps the sign of its input, so negative results are lifted by one span: -0.5 with span
    // 2 gives 1.5.
    const double wrapped = std::fmod(value, span);
    return wrapped < 0.0 ? wrapped + span : wrapped;
}

// Needs last > first, since a span of 0 would make fmod return NaN; Evaluate rules that out before
// calling.
float WrapTime(float time, float first, float last, CurveWrapMode mode) {
    const double span = static_cast<double>(last) - first;
    const double offset = static_cast<double>(time) - first;
    switch (mode) {
        case CurveWrapMode::Clamp:
            break;
        case CurveWrapMode::Loop:
            // With keys from 0 to 2, time 5 maps to 1. Time 4 maps to 0, the first key, while time
            // 2 itself is not wrapped and gives the last key.
            return static_cast<float>(first + Wrap(offset, span));
        case CurveWrapMode::PingPong: {
            // One period runs there and back, two spans long, and its second half is mirrored.
            // With keys from 0 to 2, time 3 gives u = 3 and then 4 - 3 = 1.
            double u = Wrap(offset, 2.0 * span);
            if (u > span) {
                u = 2.0 * span - u;
            }
            return static_cast<float>(first + u);
        }
    }
    return std::clamp(time, first, last);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    // Keys at the same time have no slope; the check avoids dividing by zero.
    const float slope = span == 0.0f ? 0.0f : (valueEnd - valueStart) / span;
    return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Flat tangents at both keys give the slow start and end: from 0 to 1, a quarter of the way in
    // time yields 0.15625.
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // A key at an already used time goes behind the existing ones, and the returned index is its
    // place after insertion.
    const auto index = std::upper_bound(_keys.begin(), _keys.end(), key, EarlierKey) - _keys.begin();
    _keys.insert(_keys.begin() + index, key);
    return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    const float first = _keys.front().Time;
    const float last = _keys.back().Time;
    // With a single key or all keys at one time there is no span to wrap or blend over, so the
    // curve is a step at that time.
    if (_keys.size() == 1 || !(last > first)) {
        return time < first ? _keys.front().Value : _keys.back().Value;
    }
    if (time < first) {
        time = WrapTime(time, first, last, _preWrap);
    } else if (time > last) {
        time = WrapTime(time, first, last, _postWrap);
    }
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
    // The segment [k0, k1] with k0.Time <= time < k1.Time (the last segment for time == last).
    auto next = std::upper_bound(_keys.begin(), _keys.end(), Keyframe{time, 0, 0, 0}, EarlierKey);
    // No key lies after `time`, as when it equals the last key's time.
    if (next == _keys.end()) {
        return _keys.back().Value;
    }
    const Keyframe& k1 = *next;
    // Evaluate passes no time before the first key, so `next` is not the first element and next -
    // 1 exists.
    const Keyframe& k0 = *(next - 1);
    const float span = k1.Time - k0.Time;
    if (span <= 0.0f) {
        return k1.Value;
    }
    // An infinite tangent on either side makes the segment a step: it holds k0's value until k1's
    // time is reached. Blending with it would give infinity or NaN.
    if (std::isinf(k0.OutTangent) || std::isinf(k1.InTangent)) {
        return k0.Value;
    }
    // Cubic Hermite blend over s from 0 to 1. The tangents are slopes per unit of time, so they
    // are multiplied by the span to match s.
    const float s = (time - k0.Time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.Value + h10 * span * k0.OutTangent + h01 * k1.Value + h11 * span * k1.InTangent;
}

}  // namespace Engine
