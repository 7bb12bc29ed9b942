#pragma once

#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A control that runs its click listeners when it is clicked while active, enabled and interactable;
// otherwise a click does nothing.
class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button& other) = default;

    // The click listeners. A cloned button starts without listeners.
    Event<>& OnClick() { return _onClick; }

    // Clicks the button as the pointer would; returns whether the listeners ran.
    bool Press();

    void OnPointerClick(PointerEventData& eventData) override;

    static void Describe(Schema<Button>& schema) { schema.Inherit<Selectable>(); }

private:
    Event<> _onClick;
};

}  // namespace Engine
