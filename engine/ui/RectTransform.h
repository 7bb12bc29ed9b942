#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class SceneObject;

// The rectangle an interface object occupies, laid out in its parent's rectangle. The object's Transform
// stays the authority for where the object is: the anchored position is the transform's local position seen
// from the anchor reference point, so moving or tweening the transform moves the rectangle.
//
// Anchors are fractions of the parent rectangle (0,0 its lower-left, 1,1 its upper-right corner). With both
// anchors at one point the size is SizeDelta; with anchors apart the rectangle stretches with its parent and
// SizeDelta is what it adds to the anchored span. The pivot (fractions of the own rectangle) is the point the
// transform's position places and the point the object scales and turns about.
class RectTransform final : public Component {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 anchor);
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 anchor);
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot);
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 sizeDelta);

    // The pivot's offset from the anchor reference point, in the parent's local space.
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);

    // Width and height of the rectangle.
    glm::vec2 Size() const;
    // The rectangle in the object's own local space (the pivot at the origin).
    Engine::Rect GetRect() const;
    // Whether a world-space point falls inside the rectangle (seen along the object's local z axis).
    bool ContainsWorldPoint(glm::vec2 worldPoint) const;

    // Rechecks the size of this rectangle and of those laid out in it; interface behaviours of every object
    // whose size changed get OnRectTransformDimensionsChange. Setters call it themselves.
    void RefreshDimensions();

private:
    void ChangeLayout(const std::function<void()>& change);
    const RectTransform* ParentRect() const;
    glm::vec2 AnchorReference() const;

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
    glm::vec2 _lastSize{100.0f, 100.0f};
};

// The object's RectTransform, added when it has none.
RectTransform& RequireRectTransform(SceneObject& object);

}  // namespace Engine
