/*
 * Converts between keys and the names used in input files, through one table indexed by the enum's
 * value. Both directions read the same table, so a name written by KeyCodeName is read back to the
 * same key, apart from "None", which is written but not accepted.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace Engine {

namespace {

constexpr std::array<std::string_view, KeyCodeCount> KeyNames = {
    "None",      "A",         "B",          "C",           "D",
    "E",         "F",         "G",          "H",           "I",
    "J",         "K",         "L",          "M",           "N",
    "O",         "P",         "Q",          "R",           "S",
    "T",         "U",         "V",          "W",           "X",
    "Y",         "Z",         "Digit0",     "Digit1",      "Digit2",
    "Digit3",    "Digit4",    "Digit5",     "Digit6",      "Digit7",
    "Digit8",    "Digit9",    "Space",      "Enter",       "Escape",
    "Backspace", "Tab",       "Up",         "Down",        "Left",
    "Right",     "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",   "RightAlt",  "F1",         "F2",          "F3",
    "F4",        "F5",        "F6",         "F7",          "F8",
    "F9",        "F10",       "F11",        "F12",         "Back",
};
// A left-out name shifts those after it and leaves the last element empty, so the "Back" check
// stops the build.
static_assert(KeyNames.back() == "Back" && KeyNames[static_cast<std::size_t>(KeyCode::Space)] == "Space",
              "every key has its name, in declaration order");

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    // A negative value becomes a huge index in the cast and so also gives "None".
    return index < KeyNames.size() ? KeyNames[index] : std::string_view("None");
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Starts at 1 to skip "None", letting callers treat it as no key.
    for (std::size_t i = 1; i < KeyNames.size(); ++i) {
        if (KeyNames[i] == name) {
            return static_cast<KeyCode>(i);
        }
    }
    return std::nullopt;
}

}  // namespace Engine
