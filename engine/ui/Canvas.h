#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Schema.h"

namespace Engine {

class RectTransform;

enum class CanvasRenderMode {
    // Drawn over everything in screen pixels: the canvas covers the screen, (0, 0) at its lower-left corner.
    ScreenSpaceOverlay,
    // A rectangle placed in the world like any other object; not a pointer target.
    WorldSpace,
};

inline void Describe(EnumSchema<CanvasRenderMode>& schema) {
    schema.Value("ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay)
        .Value("WorldSpace", CanvasRenderMode::WorldSpace);
}

// The root of a piece of interface. Graphics below a canvas are drawn in hierarchy order (later siblings over
// earlier ones); root canvases are drawn by ascending sorting order, so a higher order lies on top. A canvas
// below another canvas is part of that canvas's drawing.
class Canvas final : public Behaviour {
public:
    Canvas() = default;
    ~Canvas() override;

    CanvasRenderMode RenderMode() const { return _renderMode; }
    void SetRenderMode(CanvasRenderMode mode);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Whether no canvas lies above this one in the hierarchy.
    bool IsRootCanvas() const;
    // The object of the topmost canvas on the object or above it (the root canvas it is drawn with), or null.
    static const SceneObject* RootCanvasObjectOf(const SceneObject& object);
    // The root canvas this canvas is drawn with (itself when it is a root).
    Canvas& RootCanvas();
    // A screen-space root canvas takes the screen's size, its pivot at the matching screen point, unturned
    // and unscaled; a root canvas then lays out the queued rectangles below it. Runs when the canvas is
    // enabled, every late update and before pointer events are routed.
    void UpdatePlacement();

    static void Describe(Schema<Canvas>& schema) {
        schema.Field("RenderMode", &Canvas::_renderMode).Field("SortingOrder", &Canvas::_sortingOrder);
    }

protected:
    void OnAttached() override;
    void OnCreated() override;
    void OnEnabled() override;
    void OnLateUpdate() override;

private:
    CanvasRenderMode _renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    Ref<RectTransform> _rect;
    // Whether the canvas is a root, as found in the hierarchy generation _rootGeneration (0: not yet).
    mutable bool _isRoot = false;
    mutable std::uint64_t _rootGeneration = 0;
};

}  // namespace Engine
