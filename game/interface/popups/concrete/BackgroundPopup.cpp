/*
 * Fades the dimmer's canvas group and turns pointer presses into ClickCallback. Both fades fetch
 * the group through RequireGroup, so a missing group throws before a tween starts, while presses
 * need no group at all.
 */
#include "game/interface/popups/concrete/BackgroundPopup.h"

#include "engine/core/NullReferenceError.h"
#include "engine/ui/UITweens.h"

namespace Kelvadon::Core::Popups::Concrete {

void BackgroundPopup::OnOpen() {
    Engine::TweenAlpha(RequireGroup(), _endOpacity, _showDuration);
}

void BackgroundPopup::OnClose() {
    Engine::TweenAlpha(RequireGroup(), 0.0f, _hideDuration);
}

void BackgroundPopup::OnPointerDown(Engine::PointerEventData& /*eventData*/) {
    ClickCallback.Raise();
}

Engine::CanvasGroup& BackgroundPopup::RequireGroup() const {
    Engine::CanvasGroup* group = _canvasGroup.Get();
    // The object's name goes into the message so the misconfigured dimmer can be found in its
    // scene.
    if (group == nullptr) {
        throw Engine::NullReferenceError("BackgroundPopup on " + GetSceneObject().Name() +
                                         ": _canvasGroup is not set");
    }
    return *group;
}

}  // namespace Kelvadon::Core::Popups::Concrete
