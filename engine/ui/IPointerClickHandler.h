#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

// A component that hears a click (the pointer going down and up on the same handler), on its object or on
// an object below it that has no click handler of its own.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace Engine
