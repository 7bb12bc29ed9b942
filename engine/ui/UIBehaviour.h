#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

// Base of the interface layer's behaviours: a behaviour that also hears when its object's rectangle changes
// size.
class UIBehaviour : public Behaviour {
protected:
    UIBehaviour() = default;

    // The RectTransform of the object changed its width or height (while this behaviour is active and
    // enabled).
    virtual void OnRectTransformDimensionsChange() {}

private:
    friend struct UIBehaviourDispatch;
};

struct UIBehaviourDispatch {
    static void DimensionsChanged(UIBehaviour& behaviour) { behaviour.OnRectTransformDimensionsChange(); }
};

}  // namespace Engine
