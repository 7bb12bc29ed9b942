/*
 * Decides whether a control reacts, from its flag alone while it is unattached.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return _interactable && (!IsAttached() || CanvasGroup::AllowsInteraction(GetSceneObject()));
}

}  // namespace Engine
