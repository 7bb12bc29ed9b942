#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/Schema.h"
#include "engine/ui/Rect.h"

namespace Engine {

class RectLayoutQueue;
class SceneObject;

// The anchored position a rectangle keeps, and whether it still has to be taken from the transform (a
// rectangle added to an object that is already placed) or has been given (by code or by designer data).
struct AnchoredPositionSlot {
    enum class Source { Transform, Given, Placed };
    glm::vec2 Value{0.0f};
    Source State = Source::Transform;
    // The local position the last layout wrote; a transform found elsewhere has been moved by someone else.
    glm::vec2 PlacedLocal{0.0f};
};

template <>
struct JsonCodec<AnchoredPositionSlot> {
    static nlohmann::ordered_json Write(const AnchoredPositionSlot& slot) {
        return JsonCodec<glm::vec2>::Write(slot.Value);
    }
    static void Read(AnchoredPositionSlot& slot, const nlohmann::ordered_json& json, ReadContext& context);
};

// The rectangle an interface object occupies, laid out in its parent's rectangle.
//
// Anchors are fractions of the parent rectangle (0,0 its lower-left, 1,1 its upper-right corner). With both
// anchors at one point the size is SizeDelta; with anchors apart the rectangle stretches with its parent and
// SizeDelta is what it adds to the anchored span. The pivot (fractions of the own rectangle) is the point the
// transform's position places and the point the object scales and turns about. The anchored position is the
// pivot's offset from the anchor reference point (the anchors' point at the pivot's fractions).
//
// The rectangle keeps its anchored position when its parent's rectangle changes: the layout (Layout()) places
// the transform from it. A change of the rectangle's own values lays out its subtree at once; a rectangle
// added, placed in a new spot of the hierarchy or moved by hand is queued (RectLayoutQueue) and laid out by
// its root canvas in the canvas's next layout (every late update and before pointer events). Moving the
// transform directly (tweens, SetPosition, SetParent keeping the world position) moves the anchored position
// with it.
class RectTransform final : public Component, private ITransformListener {
public:
    RectTransform() = default;
    ~RectTransform() override;

    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 anchor);
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 anchor);
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot);
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 sizeDelta);

    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);

    // Width and height of the rectangle.
    glm::vec2 Size() const;
    // The rectangle in the object's own local space (the pivot at the origin).
    Engine::Rect GetRect() const;
    // Whether a world-space point falls inside the rectangle (seen along the object's local z axis).
    bool ContainsWorldPoint(glm::vec2 worldPoint) const;

    // Places the transform from the anchored position in the parent's current rectangle.
    void Layout();
    // Lays out this rectangle and every rectangle below it, parents first.
    void LayoutSubtree();

    // Rechecks the size of this rectangle and of those laid out in it; interface behaviours of every object
    // whose size changed get OnRectTransformDimensionsChange. Setters call it themselves.
    void RefreshDimensions();

    static void Describe(Schema<RectTransform>& schema);

protected:
    void OnAttached() override;

private:
    friend class RectLayoutQueue;

    void OnLocalPositionChanged() override;
    void OnHierarchyChanged() override;
    void Capture();
    void Place();
    void ChangeLayout(const std::function<void()>& change);
    const RectTransform* ParentRect() const;
    glm::vec2 AnchorReference() const;

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
    AnchoredPositionSlot _anchored;
    glm::vec2 _lastSize{100.0f, 100.0f};
    RectLayoutQueue* _layoutQueue = nullptr;
    bool _layoutQueued = false;
    bool _placing = false;
};

// The object's RectTransform, added when it has none.
RectTransform& RequireRectTransform(SceneObject& object);

}  // namespace Engine
