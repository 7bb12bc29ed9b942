#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace Autoplay {

// Which popup a person recognises on screen.
enum class PopupKind { Agreement, Start, Win, Lose, Other };

const char* PopupKindName(PopupKind kind);

// A button of a shown popup that can be tapped: its label and the screen point of its middle.
struct ShownButton {
    Engine::Ref<Engine::SceneObject> Object;
    std::string Label;
    glm::vec2 ScreenPoint{0.0f};
};

// A popup on screen.
struct ShownPopup {
    Engine::Ref<Engine::SceneObject> Object;
    std::string Path;
    PopupKind Kind = PopupKind::Other;
    // Fully faded in and not closing: a tap on its buttons is taken.
    bool Settled = false;
    // Its interactable buttons, in hierarchy order.
    std::vector<ShownButton> Buttons;
};

// Reads the interface as a person sees it: the popups that are up, oldest first, with their buttons.
class ScreenReader {
public:
    static std::vector<ShownPopup> ShownPopups(Engine::Runtime& runtime);
    // Whether the on-screen joystick is shown (and with it, play is under the player's thumb).
    static bool JoystickShown(Engine::Runtime& runtime);
    // Whether a loading view is up (over whatever lies below it).
    static bool LoadingShown(Engine::Runtime& runtime);
};

}  // namespace Autoplay
