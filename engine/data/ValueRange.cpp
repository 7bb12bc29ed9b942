/*
 * Formats numbers with std::to_chars, independent of locale.
 */
#include "engine/data/ValueRange.h"

#include <charconv>

namespace Engine {

namespace {

template <class N>
std::string ShortestText(N value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace

// Kept apart from the double overload: 0.1f gives "0.1", while widened to double it would give
// "0.10000000149011612".
std::string RangeNumberText(float value) {
    return ShortestText(value);
}

std::string RangeNumberText(double value) {
    return ShortestText(value);
}

std::string RangeNumberText(long long value) {
    return ShortestText(value);
}

}  // namespace Engine
