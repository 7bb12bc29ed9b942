#pragma once

#include <string>
#include <string_view>

namespace Kelvadon::Utils::UI::Counters {

// The number text of the digital counters. `format` is a pattern in which each '0' is a digit placeholder
// that fills with zeros ("000000" shows 42 as 000042); the digits fill the placeholders from the right,
// digits beyond them go before the first placeholder, and any other character stands as it is. A negative
// value has its '-' in front. The value 0 reads "0" whatever the pattern; otherwise, with `trimZeros`, the
// leading '0' characters (after the sign of a negative value) are removed.
std::string DigitalFormat(int value, std::string_view format, bool trimZeros);

}  // namespace Kelvadon::Utils::UI::Counters
