#include "game/interface/counters/DigitalFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace Kelvadon::Utils::UI::Counters {

namespace {

// The pattern filled with the digits of a non-negative number.
std::string FillPattern(std::string digits, std::string_view format) {
    std::string out;
    std::size_t remaining = digits.size();
    const std::size_t placeholders = static_cast<std::size_t>(std::count(format.begin(), format.end(), '0'));
    std::size_t seen = 0;
    for (char c : format) {
        if (c != '0') {
            out.push_back(c);
            continue;
        }
        ++seen;
        if (seen == 1 && remaining > placeholders) {
            // The digits that have no placeholder of their own go before the first one.
            out.append(digits, 0, remaining - placeholders);
            remaining = placeholders;
        }
        const std::size_t fromRight = placeholders - seen;  // placeholders after this one
        out.push_back(fromRight < remaining ? digits[digits.size() - 1 - fromRight] : '0');
    }
    if (placeholders == 0) {
        out += digits;
    }
    return out;
}

}  // namespace

std::string DigitalFormat(int value, std::string_view format, bool trimZeros) {
    if (value == 0) {
        return "0";
    }
    const std::int64_t wide = value;
    std::string s = FillPattern(std::to_string(std::llabs(wide)), format);
    if (value < 0) {
        s.insert(s.begin(), '-');
    }
    if (trimZeros) {
        // The zeros after the sign of a negative value are padding too.
        const std::size_t from = value < 0 ? 1 : 0;
        s.erase(from, s.find_first_not_of('0', from) - from);
    }
    return s;
}

}  // namespace Kelvadon::Utils::UI::Counters
