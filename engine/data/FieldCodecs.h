/*
 * Converts single values, enumerations, GLM vectors and lists to and from JSON through
 * specializations of JsonCodec, each a Write and Read pair. A Read that meets JSON of the wrong
 * shape reports it to the ReadContext and returns without throwing, so one pass can collect
 * several problems. Container codecs hand each element to the codec of its type, inside an index
 * scope. They differ in what a bad element leaves behind: a vector value stays whole, while a list
 * or fixed array keeps its good elements.
 */
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/data/EnumSchema.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Schema.h"

namespace Engine {

// A JSON number that reads back to exactly `value` (the shortest such decimal form).
nlohmann::ordered_json FloatToJson(float value);

template <>
struct JsonCodec<bool> {
    static nlohmann::ordered_json Write(bool value) { return value; }
    static void Read(bool& value, const nlohmann::ordered_json& json, ReadContext& context) {
        // The type is tested before get because get throws on a mismatch, which would end the
        // whole read instead of adding one issue. Nothing is coerced: 0, 1 and "true" are refused.
        if (!json.is_boolean()) {
            context.Expected("true or false", json);
            return;
        }
        value = json.get<bool>();
    }
};

namespace Detail {
// Stores the number only if it fits I. The library keeps a parsed non-negative integer as unsigned
// and a negative one as signed, and is_number_integer is true for both, so the unsigned test has
// to come first. A float such as 3.0 matches neither branch and is refused.
template <class I>
void ReadInteger(I& value, const nlohmann::ordered_json& json, ReadContext& context,
                 const char* expectation) {
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        // The comparison is made in 64 bits, before narrowing. For int32, 2147483648 exceeds
        // 2147483647 and falls through to the report instead of wrapping to a negative number.
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
            value = static_cast<I>(number);
            return;
        }
    } else if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        // For uint32 the lower bound is 0, so -1 is refused. Both limits of the 32-bit types fit
        // in int64; the maximum of uint64 would not, so this helper does not suit that type.
        if (number >= static_cast<std::int64_t>(std::numeric_limits<I>::min()) &&
            number <= static_cast<std::int64_t>(std::numeric_limits<I>::max())) {
            value = static_cast<I>(number);
            return;
        }
    }
    context.Expected(expectation, json);
}
}  // namespace Detail

template <>
struct JsonCodec<std::int32_t> {
    static nlohmann::ordered_json Write(std::int32_t value) { return value; }
    static void Read(std::int32_t& value, const nlohmann::ordered_json& json, ReadContext& context) {
        Detail::ReadInteger(value, json, context, "a 32-bit integer");
    }
};

template <>
struct JsonCodec<std::uint32_t> {
    static nlohmann::ordered_json Write(std::uint32_t value) { return value; }
    static void Read(std::uint32_t& value, const nlohmann::ordered_json& json, ReadContext& context) {
        Detail::ReadInteger(value, json, context, "an unsigned 32-bit integer");
    }
};

template <>
struct JsonCodec<float> {
    static nlohmann::ordered_json Write(float value) { return FloatToJson(value); }
    static void Read(float& value, const nlohmann::ordered_json& json, ReadContext& context) {
        if (!json.is_number()) {
            context.Expected("a number", json);
            return;
        }
        // Integers are accepted too and converted to double here.
        const double number = json.get<double>();
        // Below 2^128 - 2^103 a number rounds to a finite float (at most the largest one).
        constexpr double kLimit = 0x1.ffffffp127;
        // The limit lies above the largest float on purpose. That float is written in its short
        // form 3.4028235e38, which as a double is slightly larger than the float itself, so a
        // limit at the float's own value would refuse it on reading. The comparison is strict
        // because the limit itself would round to infinity, and it is negated so that a NaN fails
        // as well.
        if (!(number > -kLimit && number < kLimit)) {
            context.Expected("a number in single-precision range", json);
            return;
        }
        value = static_cast<float>(number);
    }
};

template <>
struct JsonCodec<double> {
    static nlohmann::ordered_json Write(double value) { return value; }
    static void Read(double& value, const nlohmann::ordered_json& json, ReadContext& context) {
        // Any JSON number will do, but an integer beyond 2^53 may be rounded to the nearest
        // double.
        if (!json.is_number()) {
            context.Expected("a number", json);
            return;
        }
        value = json.get<double>();
    }
};

template <>
struct JsonCodec<std::string> {
    static nlohmann::ordered_json Write(const std::string& value) { return value; }
    static void Read(std::string& value, const nlohmann::ordered_json& json, ReadContext& context) {
        if (!json.is_string()) {
            context.Expected("a string", json);
            return;
        }
        value = json.get<std::string>();
    }
};

// An enumeration is written by name (by number when the value has no name) and read from either.
template <class E>
requires std::is_enum_v<E>
struct JsonCodec<E> {
    // Stops the build with a readable message when the enumeration has no schema, since both
    // functions below depend on one.
    static_assert(DescribedEnum<E>,
                  "an enumeration field needs Describe(Engine::EnumSchema<E>&) naming its values");
    using Underlying = std::underlying_type_t<E>;

    static nlohmann::ordered_json Write(E value) {
        if (const std::string* name = EnumSchemaOf<E>().FindName(value)) {
            return *name;
        }
        return static_cast<Underlying>(value);
    }
    static void Read(E& value, const nlohmann::ordered_json& json, ReadContext& context) {
        const EnumSchema<E>& schema = EnumSchemaOf<E>();
        // A string that names no value does not return here; it drops to the report at the end,
        // which lists the accepted names.
        if (json.is_string()) {
            if (auto found = schema.FindValue(json.get<std::string>())) {
                value = *found;
                return;
            }
        } else if (json.is_number_integer()) {
            const auto number = json.get<std::int64_t>();
            // Only the range of the underlying type is checked, not whether the value has a name.
            // With a uint8_t underneath, an unnamed 7 is accepted and 256 is refused. This lets
            // the numbers that Write emits for unnamed values be read again.
            if (number >= static_cast<std::int64_t>(std::numeric_limits<Underlying>::min()) &&
                number <= static_cast<std::int64_t>(std::numeric_limits<Underlying>::max())) {
                value = static_cast<E>(static_cast<Underlying>(number));
                return;
            }
        }
        context.Expected("one of " + schema.NameList() + " or an integer", json);
    }
};

// A GLM vector is an array of its components: [x, y] or [x, y, z] or [x, y, z, w].
template <glm::length_t L, class T, glm::qualifier Q>
struct JsonCodec<glm::vec<L, T, Q>> {
    using Vector = glm::vec<L, T, Q>;
    static nlohmann::ordered_json Write(const Vector& value) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (glm::length_t i = 0; i < L; ++i) {
            out.push_back(JsonCodec<T>::Write(value[i]));
        }
        return out;
    }
    static void Read(Vector& value, const nlohmann::ordered_json& json, ReadContext& context) {
        if (!json.is_array() || json.size() != static_cast<std::size_t>(L)) {
            context.Expected("an array of " + std::to_string(L) + " numbers", json);
            return;
        }
        // Components are read into a copy, so the vector changes as a whole or not at all. For [1,
        // "x", 3] the middle component adds an issue and the 1 and 3 are dropped with the copy.
        Vector read = value;
        const std::size_t issuesBefore = context.Issues().size();
        for (glm::length_t i = 0; i < L; ++i) {
            // The scope object must stay alive through the component's Read, so that a problem is
            // reported under its index.
            auto scope = context.Index(static_cast<std::size_t>(i));
            JsonCodec<T>::Read(read[i], json[static_cast<std::size_t>(i)], context);
        }
        // The counts are compared because the context may already hold issues from other fields;
        // only new ones matter here.
        if (context.Issues().size() == issuesBefore) {
            value = read;
        }
    }
};

// A list is an array; reading replaces the whole list, each element read from its code defaults.
template <class E, class A>
struct JsonCodec<std::vector<E, A>> {
    static nlohmann::ordered_json Write(const std::vector<E, A>& list) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& element : list) {
            out.push_back(JsonCodec<E>::Write(element));
        }
        return out;
    }
    static void Read(std::vector<E, A>& list, const nlohmann::ordered_json& json, ReadContext& context) {
        if (!json.is_array()) {
            context.Expected("an array", json);
            return;
        }
        // Clearing comes after the type check, so JSON that is not an array leaves the old list
        // alone. It comes before the resize so that no old element survives as a starting value.
        list.clear();
        // std::vector<bool> packs its bits and has no bool& to give to Read, so each element goes
        // through a local. A bad element is still pushed, as false, which keeps later elements at
        // their JSON index.
        if constexpr (std::is_same_v<E, bool>) {
            for (std::size_t i = 0; i < json.size(); ++i) {
                auto scope = context.Index(i);
                bool element = false;
                JsonCodec<bool>::Read(element, json[i], context);
                list.push_back(element);
            }
        } else {
            // Elements are read where they will stay, so references resolved later can point at them.
            list.resize(json.size());
            // The list must not grow or shrink from here until the deferred steps have run, since
            // they may hold pointers into its elements. A bad element keeps its default: [1, "x",
            // 3] read as int32 gives 1, 0, 3 and one issue.
            for (std::size_t i = 0; i < json.size(); ++i) {
                auto scope = context.Index(i);
                JsonCodec<E>::Read(list[i], json[i], context);
            }
        }
    }
};

// A fixed-size array has exactly N elements.
template <class E, std::size_t N>
struct JsonCodec<std::array<E, N>> {
    static nlohmann::ordered_json Write(const std::array<E, N>& array) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& element : array) {
            out.push_back(JsonCodec<E>::Write(element));
        }
        return out;
    }
    static void Read(std::array<E, N>& array, const nlohmann::ordered_json& json, ReadContext& context) {
        // The length is checked before any element is touched, so a wrong count changes nothing.
        if (!json.is_array() || json.size() != N) {
            context.Expected("an array of " + std::to_string(N) + " elements", json);
            return;
        }
        // Elements are read in place over their current values, without a reset. Reading [5, "x"]
        // into {1, 2} gives {5, 2} and one issue.
        for (std::size_t i = 0; i < N; ++i) {
            auto scope = context.Index(i);
            JsonCodec<E>::Read(array[i], json[i], context);
        }
    }
};

}  // namespace Engine

#include "engine/data/ObjectCodecs.h"
