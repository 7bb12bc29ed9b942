#pragma once

#include <cstdint>

#include "engine/animation/Renderer.h"
#include "engine/core/Color.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {

// A colour property (by id, Material::PropertyToId) of the renderer's own material instance, from its
// current value to `color`. The renderer is the tween's target and link.
TweenHandle TweenColor(Renderer& renderer, std::int32_t propertyId, const Color& color, float duration);

}  // namespace Engine
