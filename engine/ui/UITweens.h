#pragma once

#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

// The group's opacity from its current value to `alpha` over `duration` seconds, run by its runtime's tween
// manager with the tween defaults. The group is the tween's target and link: the tween ends, without
// completing, when the group is destroyed.
TweenHandle TweenAlpha(CanvasGroup& group, float alpha, float duration);

}  // namespace Engine
