/*
 * Runs the designer's calls and then the code listeners, for pointer clicks and Press alike.
 */
#include "engine/ui/Button.h"

namespace Engine {

bool Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return false;
    }
    _designerClick.Invoke();
    _onClick.Raise();
    return true;
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Press();
}

}  // namespace Engine
