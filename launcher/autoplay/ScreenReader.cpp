/*
 * Finds out what the interface shows by walking the active behaviours and testing the opacity each
 * object inherits from its canvas groups. AutoPlayer asks for the popups first, and only when
 * there are none does it ask for the joystick and the loading view. Each call reads afresh and
 * keeps no state.
 */
#include "launcher/autoplay/ScreenReader.h"

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTrace.h"
#include "engine/ui/Text.h"
#include "game/app/loading/views/ProgressView.h"
#include "game/interface/popups/Popup.h"
#include "game/interface/popups/concrete/EulaPopup.h"
#include "game/interface/popups/concrete/LosePopup.h"
#include "game/interface/popups/concrete/StartGamePopup.h"
#include "game/interface/popups/concrete/WinPopup.h"

namespace Autoplay {

namespace {

using namespace Kelvadon::Core::Popups;

// A popup that matches none of the casts is Other. AutoPlayer chooses its taps by button label,
// not by this kind.
PopupKind KindOf(const Popup& popup) {
    if (dynamic_cast<const Concrete::EulaPopup*>(&popup) != nullptr) {
        return PopupKind::Agreement;
    }
    if (dynamic_cast<const Concrete::StartGamePopup*>(&popup) != nullptr) {
        return PopupKind::Start;
    }
    if (dynamic_cast<const Concrete::WinPopup*>(&popup) != nullptr) {
        return PopupKind::Win;
    }
    if (dynamic_cast<const Concrete::LosePopup*>(&popup) != nullptr) {
        return PopupKind::Lose;
    }
    return PopupKind::Other;
}

// The words on a button: its first drawn text, itself or below.
std::string LabelOf(const Engine::SceneObject& button) {
    // Texts that are hidden or empty are passed over. If none is left the label is empty, which
    // GoesOn matches to nothing.
    for (Engine::Text* text : button.GetComponentsInChildren<Engine::Text>()) {
        if (text->IsDrawn() && !text->GetText().empty()) {
            return text->GetText();
        }
    }
    return {};
}

// The rect's centre is used because the object's origin need not be its middle. A local centre of
// (100, 50) on an unrotated, unscaled object at (300, 400) gives (400, 450). World x and y serve
// directly as the screen point.
glm::vec2 ScreenPointOf(const Engine::SceneObject& object) {
    const Engine::Transform& transform = object.GetTransform();
    const Engine::RectTransform* rect = object.GetComponent<Engine::RectTransform>();
    const glm::vec2 local = rect != nullptr ? rect->GetRect().Center() : glm::vec2(0.0f);
    const glm::vec3 world = transform.TransformPoint(glm::vec3(local, 0.0f));
    return {world.x, world.y};
}

// Whether an active T is drawn: under an enabled canvas, at an opacity above zero.
template <class T>
bool AnyShown(Engine::Runtime& runtime) {
    bool shown = false;
    runtime.ForEachActiveBehaviour([&shown](Engine::Behaviour& behaviour) {
        // Once one is found the rest are skipped; otherwise a later hidden T would set the result
        // back to false.
        if (shown || dynamic_cast<const T*>(&behaviour) == nullptr) {
            return;
        }
        const Engine::SceneObject& object = behaviour.GetSceneObject();
        const Engine::Canvas* canvas = object.GetComponentInParent<Engine::Canvas>();
        shown = canvas != nullptr && canvas->Enabled() && Engine::CanvasGroup::InheritedAlpha(object) > 0.0f;
    });
    return shown;
}

}  // namespace

const char* PopupKindName(PopupKind kind) {
    // Other leaves the switch for the shared return, which also covers a value outside the enum.
    switch (kind) {
        case PopupKind::Agreement:
            return "agreement";
        case PopupKind::Start:
            return "start";
        case PopupKind::Win:
            return "win";
        case PopupKind::Lose:
            return "lose";
        case PopupKind::Other:
            break;
    }
    return "other";
}

std::vector<ShownPopup> ScreenReader::ShownPopups(Engine::Runtime& runtime) {
    std::vector<ShownPopup> shown;
    runtime.ForEachActiveBehaviour([&shown](Engine::Behaviour& behaviour) {
        const auto* popup = dynamic_cast<const Popup*>(&behaviour);
        if (popup == nullptr) {
            return;
        }
        Engine::SceneObject& object = behaviour.GetSceneObject();
        const float alpha = Engine::CanvasGroup::InheritedAlpha(object);
        // A popup still fading in is listed too. At alpha 0.4 it is not settled, so Answer waits,
        // but its presence already stops the joystick.
        if (alpha <= 0.0f) {
            return;
        }
        ShownPopup entry;
        entry.Object = object;
        entry.Path = Engine::ScreenTrace::PathOf(object);
        entry.Kind = KindOf(*popup);
        // The closed test matters because a popup can be closing while still at full opacity.
        entry.Settled = alpha >= 1.0f && !popup->IsClosed();
        for (Engine::Button* button : object.GetComponentsInChildren<Engine::Button>()) {
            if (button->IsActiveAndEnabled() && button->IsInteractable()) {
                Engine::SceneObject& buttonObject = button->GetSceneObject();
                entry.Buttons.push_back({Engine::Ref<Engine::SceneObject>(buttonObject),
                                         LabelOf(buttonObject), ScreenPointOf(buttonObject)});
            }
        }
        // The order of the visit is kept, since AutoPlayer takes the last entry as the popup on
        // top.
        shown.push_back(std::move(entry));
    });
    return shown;
}

bool ScreenReader::JoystickShown(Engine::Runtime& runtime) {
    return AnyShown<Engine::Joystick>(runtime);
}

bool ScreenReader::LoadingShown(Engine::Runtime& runtime) {
    return AnyShown<Kelvadon::Core::LoadingService::LoadingViews::ProgressView>(runtime);
}

}  // namespace Autoplay
