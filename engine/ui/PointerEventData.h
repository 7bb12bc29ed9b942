#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine {

// What a pointer event carries: where the pointer is, in screen pixels, and the object it hit (the topmost
// graphic's object, or the object tapped directly).
struct PointerEventData {
    glm::vec2 Position{0.0f};
    Ref<SceneObject> Target;
};

}  // namespace Engine
