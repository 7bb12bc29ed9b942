/*
 * Reaches the transform and runtime through the owning object, so both calls need an attached
 * component.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace Engine {

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

Runtime& Component::GetRuntime() const {
    return _owner->GetRuntime();
}

}  // namespace Engine
