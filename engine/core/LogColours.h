#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The text as a terminal shows it: each "<color=#RRGGBB>...</color>" (six hex digits) becomes the ANSI
// 24-bit colour escape, the same text and the reset escape. Anything else, a tag that is not whole
// included, stays exactly as it is. The console sink uses it only on a terminal, so files and pipes get
// the text unchanged.
std::string ColourTagsToAnsi(std::string_view text);
// The same, appended to `shown`; allocates nothing when `shown` has the room.
void AppendColourTagsToAnsi(std::string_view text, std::string& shown);

}  // namespace Engine
