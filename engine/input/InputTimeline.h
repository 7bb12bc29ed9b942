#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/input/KeyCode.h"

namespace Engine {

// What one timeline entry does when it is reached.
enum class InputAction {
    Joystick,  // set the on-screen joystick's direction
    Tap,       // tap the interface object at a path
    Key,       // press a key for one frame
    Pause,     // the application goes to the background
    Resume,    // the application comes back from the background
    Defocus,   // the application loses focus
    Refocus,   // the application gets focus back
    Quit,      // the application is asked to quit
};

// One entry of a scripted input timeline, read from a file (see engine/input/README.md).
struct InputTimelineEntry {
    enum class TriggerKind { Frame, Time };

    std::size_t Index = 0;  // position in the file's "entries" array, from 0
    TriggerKind Trigger = TriggerKind::Frame;
    std::int64_t Frame = 0;  // with TriggerKind::Frame: the frame number at which the entry applies
    double Time = 0.0;       // with TriggerKind::Time: unscaled seconds since start at which it applies
    InputAction Action = InputAction::Joystick;
    glm::vec2 Direction{0.0f, 0.0f};  // Joystick
    std::string Target;               // Tap: "<scene name>/<root object>/<child>/..."
    KeyCode Key = KeyCode::None;      // Key
};

// A whole timeline: entries in file order and the name of the file they came from (used in messages).
struct InputTimeline {
    std::string Source;
    std::vector<InputTimelineEntry> Entries;
};

// A timeline that cannot be read; the message names the file, the entry and the field.
class InputTimelineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a timeline from parsed JSON. `source` names the data in error messages.
InputTimeline ParseInputTimeline(const nlohmann::ordered_json& document, const std::string& source);

// Parses timeline text (JSON) and reads it; `source` names the data in error messages.
InputTimeline ParseInputTimelineText(std::string_view text, const std::string& source);

// Reads and parses a timeline file.
InputTimeline ReadInputTimelineFile(const std::filesystem::path& file);

}  // namespace Engine
