#pragma once

#include "engine/core/Event.h"
#include "engine/data/DesignerEvent.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A control that runs its click listeners when it is clicked while active, enabled and interactable;
// otherwise a click does nothing.
class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;

    // The click listeners added by code. A cloned button starts without them.
    Event<>& OnClick() { return _onClick; }
    // The calls designers wired to the click; they run before the listeners added by code, and a clone
    // calls the clones of their targets.
    const DesignerEvent& DesignerClick() const { return _designerClick; }

    // Clicks the button as the pointer would; returns whether the listeners ran.
    bool Press();

    void OnPointerClick(PointerEventData& eventData) override;

    static void Describe(Schema<Button>& schema) {
        schema.Inherit<Selectable>().Field("OnClick", &Button::_designerClick);
    }

private:
    DesignerEvent _designerClick;
    Event<> _onClick;
};

}  // namespace Engine
