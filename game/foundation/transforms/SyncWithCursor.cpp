/*
 * Copies the pointer position into the object's world position on every update, with z fixed at 0.
 */
#include "game/foundation/transforms/SyncWithCursor.h"

#include "engine/input/InputState.h"

namespace Kelvadon::Utils::Transforms {

void SyncWithCursor::OnUpdate() {
    const glm::vec2 pointer = Engine::InputState::Of(GetRuntime()).PointerPosition();
    GetTransform().SetPosition({pointer.x, pointer.y, 0.0f});
}

}  // namespace Kelvadon::Utils::Transforms
