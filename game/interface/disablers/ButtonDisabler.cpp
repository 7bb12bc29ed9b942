/*
 * Carries one disabled flag from a button to the element disablers gathered by FindElements. The
 * list is built at creation and reused by every switch, so a disabler added later takes part only
 * after FindElements runs again.
 */
#include "game/interface/disablers/ButtonDisabler.h"

#include <string>

#include "engine/core/NullReferenceError.h"
#include "engine/core/SceneObject.h"

namespace Kelvadon::Utils::UI::ElementDisabler {

Engine::Button& ButtonDisabler::Button() const {
    if (!_button) {
        _button = GetSceneObject().GetComponent<Engine::Button>();
        if (!_button) {
            throw Engine::NullReferenceError("ButtonDisabler on \"" + GetSceneObject().Name() +
                                             "\" needs a Button on its own object");
        }
    }
    return *_button;
}

void ButtonDisabler::OnCreated() {
    FindElements();
}

void ButtonDisabler::FindElements() {
    _elements.clear();
    for (ElementDisablerBase* element : GetSceneObject().GetComponentsInChildren<ElementDisablerBase>(true)) {
        _elements.emplace_back(element);
    }
}

void ButtonDisabler::SetIsDisable(bool value) {
    _isDisable = value;
    for (const Engine::Ref<ElementDisablerBase>& element : _elements) {
        // An empty reference is skipped, so the remaining elements still switch.
        if (element) {
            element->SetIsDisable(value);
        }
    }
    // Comes last: a missing Button throws here, after the flag and the elements have already
    // changed.
    Button().SetInteractable(!value);
}

}  // namespace Kelvadon::Utils::UI::ElementDisabler
