#pragma once

#include "engine/ui/Graphic.h"

namespace Engine {

// Base of the graphics that fill their own mesh (images, texts, and custom graphics that override
// OnPopulateMesh to emit quads of their own).
class MaskableGraphic : public Graphic {
protected:
    MaskableGraphic() = default;
};

}  // namespace Engine
