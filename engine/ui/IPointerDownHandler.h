#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

// A component that hears the pointer going down on its object or on an object below it that has no
// pointer-down handler of its own.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace Engine
