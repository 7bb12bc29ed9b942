#pragma once

#include "engine/core/Behaviour.h"

namespace Kelvadon::Utils::Transforms {

// Each frame moves the object to the pointer: world position (x, y, 0) in screen pixels. For interface
// objects drawn in screen space.
class SyncWithCursor : public Engine::Behaviour {
public:
    SyncWithCursor() = default;

protected:
    void OnUpdate() override;
};

}  // namespace Kelvadon::Utils::Transforms
