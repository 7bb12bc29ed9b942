#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// A key of a keyboard or of a device's hardware buttons, by its meaning rather than its scan code.
enum class KeyCode {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    Up,
    Down,
    Left,
    Right,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Back,  // the device's back button
};

// One past the last key, for tables indexed by key.
inline constexpr int KeyCodeCount = static_cast<int>(KeyCode::Back) + 1;

// The key's name as input files write it ("A", "Digit0", "Space", "Left", "F1", "Back"); "None" for None.
std::string_view KeyCodeName(KeyCode key);

// The key of a name written by KeyCodeName (exact spelling); nothing for an unknown name or "None".
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace Engine
