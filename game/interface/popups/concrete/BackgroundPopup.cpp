/*
 * Fades the popup scene's dimmer in and out and passes each pointer press on through
 * ClickCallback; both fades need _canvasGroup to be set, since RequireGroup dereferences it.
 */
#include "game/interface/popups/concrete/BackgroundPopup.h"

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
    return *_canvasGroup;
}

}  // namespace Kelvadon::Core::Popups::Concrete
