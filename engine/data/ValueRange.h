#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>

namespace Engine {

// The shortest text of a bound or a value in a range message: "0", "4.5", "1e+09", "-3".
std::string RangeNumberText(float value);
std::string RangeNumberText(double value);
std::string RangeNumberText(long long value);

// The values a numeric designer field may take, declared once with the field in its schema:
//
//   schema.Field("Health", &Settings::Health, Engine::AtLeast(1))
//       .Field("ReloadingTime", &Settings::ReloadingTime, Engine::Seconds(Engine::AtLeast(0.0f)));
//
// Content reading reports a value outside the range at its field: "expected a time of 0 seconds or more,
// found -1". The bound's type is the field's type (write 0.0f for a float field).
template <class V>
requires(std::is_arithmetic_v<V> && !std::same_as<V, bool>) struct ValueRange {
    std::optional<V> Min;
    std::optional<V> Max;
    bool MinExcluded = false;  // the minimum itself is not allowed ("more than 0")
    // What the value is, "a time", and its unit, "seconds" (both optional).
    const char* Noun = nullptr;
    const char* Unit = nullptr;

    bool Contains(V value) const {
        if (Min && !(MinExcluded ? value > *Min : value >= *Min)) {
            return false;
        }
        return !Max || value <= *Max;
    }

    // The range in words: "0 or more", "more than 0", "1 to 50", "a time of 0 seconds or more".
    std::string Words() const {
        const std::string unit = Unit != nullptr ? std::string(" ") + Unit : std::string();
        std::string words;
        if (Min && Max) {
            words = MinExcluded ? "more than " + Text(*Min) + " and at most " + Text(*Max) + unit
                                : Text(*Min) + " to " + Text(*Max) + unit;
        } else if (Min) {
            words = MinExcluded ? "more than " + Text(*Min) + unit : Text(*Min) + unit + " or more";
        } else if (Max) {
            words = Text(*Max) + unit + " or less";
        } else {
            words = "any value";
        }
        return Noun != nullptr ? std::string(Noun) + " of " + words : words;
    }

    static std::string Text(V value) {
        if constexpr (std::is_floating_point_v<V>) {
            return RangeNumberText(value);
        } else {
            return RangeNumberText(static_cast<long long>(value));
        }
    }
};

namespace Detail {

template <class V>
ValueRange<V> Bounds(std::optional<V> min, std::optional<V> max, bool minExcluded) {
    ValueRange<V> range{min, max};
    range.MinExcluded = minExcluded;
    return range;
}

template <class V>
ValueRange<V> Named(ValueRange<V> range, const char* noun, const char* unit = nullptr) {
    range.Noun = noun;
    range.Unit = unit;
    return range;
}

}  // namespace Detail

// `min` or more.
template <class V>
ValueRange<V> AtLeast(V min) {
    return Detail::Bounds<V>(min, std::nullopt, false);
}

// More than `min` (the minimum itself excluded).
template <class V>
ValueRange<V> Above(V min) {
    return Detail::Bounds<V>(min, std::nullopt, true);
}

// From `min` to `max`, both included.
template <class V>
ValueRange<V> Between(V min, V max) {
    return Detail::Bounds<V>(min, max, false);
}

// More than `min` and at most `max`.
template <class V>
ValueRange<V> AboveUpTo(V min, V max) {
    return Detail::Bounds<V>(min, max, true);
}

// The same range read as a time in seconds, a distance, an angle, a speed or a count in messages.
template <class V>
ValueRange<V> Seconds(ValueRange<V> range) {
    return Detail::Named(range, "a time", "seconds");
}

template <class V>
ValueRange<V> Distance(ValueRange<V> range) {
    return Detail::Named(range, "a distance");
}

template <class V>
ValueRange<V> Degrees(ValueRange<V> range) {
    return Detail::Named(range, "an angle", "degrees");
}

template <class V>
ValueRange<V> Speed(ValueRange<V> range) {
    return Detail::Named(range, "a speed");
}

template <class V>
ValueRange<V> Count(ValueRange<V> range) {
    return Detail::Named(range, "a count");
}

}  // namespace Engine
