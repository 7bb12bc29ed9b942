/*
 * Builds a colour tween from a getter and setter that fetch the material anew on each call; both
 * hold the renderer by reference, so it must outlive their use.
 */
#include "engine/tween/RendererTweens.h"

#include "engine/tween/TweenManager.h"

namespace Engine {

TweenHandle TweenColor(Renderer& renderer, std::int32_t propertyId, const Color& color, float duration) {
    TweenHandle handle =
        TweenManager::Of(renderer.GetRuntime())
            .To([&renderer, propertyId] { return renderer.GetMaterial().GetColor(propertyId); },
                [&renderer, propertyId](const Color& c) { renderer.GetMaterial().SetColor(propertyId, c); },
                color, duration);
    handle.SetTarget(&renderer).SetLink(renderer);
    return handle;
}

}  // namespace Engine
