/*
 * Keeps a transform's local position in step with a rectangle's anchors, pivot, size and anchored
 * position. Capture settles the anchored position, from the stored slot or from where the
 * transform stands, and Place writes the transform back from it; the slot's State says which side
 * holds the truth. Setters of layout values capture the whole subtree, apply the change, place
 * again and then report changed sizes. Sizes are computed up the chain of parents on demand, while
 * moves from outside and new parents go to the runtime's layout queue.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectLayoutQueue.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

namespace {
// Runs before a setter stores anything, so a throw leaves the rectangle as it was. A NaN let
// through would never compare equal in the exact comparisons that AnchoredPosition and Place make.
void RequireFinite(glm::vec2 value, const char* field) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
        throw std::invalid_argument(std::string("RectTransform.") + field +
                                    ": expected finite numbers, got (" + std::to_string(value.x) + ", " +
                                    std::to_string(value.y) + ")");
    }
}
}  // namespace

void JsonCodec<AnchoredPositionSlot>::Read(AnchoredPositionSlot& slot, const nlohmann::ordered_json& json,
                                           ReadContext& context) {
    // The codec reports a bad value as an issue in the context, so a grown count means the read
    // failed. The slot then keeps its old value and State, and a position that was not given is
    // still taken from the transform.
    const std::size_t issuesBefore = context.Issues().size();
    glm::vec2 value = slot.Value;
    JsonCodec<glm::vec2>::Read(value, json, context);
    if (context.Issues().size() == issuesBefore) {
        slot.Value = value;
        slot.State = AnchoredPositionSlot::Source::Given;
    }
}

void RectTransform::Describe(Schema<RectTransform>& schema) {
    schema.Field("AnchorMin", &RectTransform::_anchorMin)
        .Field("AnchorMax", &RectTransform::_anchorMax)
        .Field("Pivot", &RectTransform::_pivot)
        .Field("SizeDelta", &RectTransform::_sizeDelta)
        .Field("AnchoredPosition", &RectTransform::_anchored);
}

RectTransform::~RectTransform() {
    if (!IsAttached()) {
        return;
    }
    // Another listener may have taken the place since OnAttached; only our own registration is
    // cleared.
    if (GetTransform().Listener() == this) {
        GetTransform().SetListener(nullptr);
    }
    // The rectangles laid out in this one now lie in the next rectangle up. (An object that is destroyed
    // whole has lost its children before its components.)
    if (_layoutQueue != nullptr) {
        for (SceneObject* child : GetSceneObject().Children()) {
            _layoutQueue->QueueSubtree(*child);
        }
    }
}

void RectTransform::OnAttached() {
    RectLayoutQueue::HierarchyChanged();
    _layoutQueue = &RectLayoutQueue::Of(GetRuntime());
    GetTransform().SetListener(this);
    // The rectangles below now lie in this one.
    _layoutQueue->QueueSubtree(GetSceneObject());
}

void RectTransform::OnLocalPositionChanged() {
    // Place sets _placing around its own write, which would otherwise queue the rectangle it has
    // just laid out.
    if (!_placing && _layoutQueue != nullptr) {
        _layoutQueue->Queue(*this);
    }
}

void RectTransform::OnHierarchyChanged() {
    RectLayoutQueue::HierarchyChanged();
    if (_layoutQueue != nullptr) {
        _layoutQueue->Queue(*this);
    }
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    RequireFinite(anchor, "AnchorMin");
    ChangeLayout([&] { _anchorMin = anchor; });
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    RequireFinite(anchor, "AnchorMax");
    ChangeLayout([&] { _anchorMax = anchor; });
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    RequireFinite(pivot, "Pivot");
    ChangeLayout([&] { _pivot = pivot; });
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    RequireFinite(sizeDelta, "SizeDelta");
    ChangeLayout([&] { _sizeDelta = sizeDelta; });
}

void RectTransform::ChangeLayout(const std::function<void()>& change) {
    if (!IsAttached()) {
        change();
        return;
    }
    // Every rectangle of the subtree keeps its anchored position: the layout moves with the change.
    std::vector<RectTransform*> subtree;
    // Capture must come before the change, because an anchored position read from the transform
    // depends on the old anchors and sizes. With a parent 200 wide, pivot 0.5, and anchors at 0.5,
    // a transform at x 30 captures 30; anchors moved to 1 shift the reference from 0 to 100 and
    // Place writes 130. Captured afterwards it would be -70 and the transform would stay at 30.
    GetSceneObject().Walk([&](SceneObject& object) {
        if (RectTransform* rect = object.GetComponent<RectTransform>()) {
            rect->Capture();
            subtree.push_back(rect);
        }
    });
    change();
    for (RectTransform* rect : subtree) {
        rect->Place();
    }
    // Comes last, so that behaviours told of a new size find the whole subtree placed.
    RefreshDimensions();
}

glm::vec2 RectTransform::AnchoredPosition() const {
    using Source = AnchoredPositionSlot::Source;
    if (!IsAttached() || _anchored.State == Source::Given) {
        return _anchored.Value;
    }
    const glm::vec3 local3 = GetTransform().LocalPosition();
    const glm::vec2 local(local3.x, local3.y);
    // The transform is exactly where Place left it, so the stored value still holds, even if the
    // parent's rectangle has changed since. Deriving it again would turn the parent's change into
    // an offset.
    if (_anchored.State == Source::Placed && local == _anchored.PlacedLocal) {
        return _anchored.Value;
    }
    return local - AnchorReference();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    RequireFinite(position, "AnchoredPosition");
    _anchored.Value = position;
    _anchored.State = AnchoredPositionSlot::Source::Given;
    if (IsAttached()) {
        // The position affects no size, and children are placed in local space, so nothing below
        // needs a new layout.
        Place();
    }
}

void RectTransform::Capture() {
    _anchored.Value = AnchoredPosition();
    _anchored.State = AnchoredPositionSlot::Source::Given;
}

void RectTransform::Place() {
    if (!IsAttached()) {
        return;
    }
    Transform& transform = GetTransform();
    const glm::vec2 placed = AnchorReference() + _anchored.Value;
    const glm::vec3 local = transform.LocalPosition();
    // Writes only a real difference, so an unmoved rectangle does not touch its transform. The z
    // coordinate is carried over.
    if (local.x != placed.x || local.y != placed.y) {
        _placing = true;
        transform.SetLocalPosition({placed.x, placed.y, local.z});
        _placing = false;
    }
    _anchored.PlacedLocal = placed;
    _anchored.State = AnchoredPositionSlot::Source::Placed;
}

void RectTransform::Layout() {
    // For an unmoved rectangle this follows the parent's current rectangle; for one moved by hand,
    // Capture takes the new offset and Place keeps it where it was put.
    Capture();
    Place();
}

void RectTransform::LayoutSubtree() {
    if (!IsAttached()) {
        return;
    }
    GetSceneObject().Walk([](SceneObject& object) {
        if (RectTransform* rect = object.GetComponent<RectTransform>()) {
            rect->Layout();
        }
    });
}

glm::vec2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent != nullptr ? parent->Size() : glm::vec2(0.0f);
    // Anchors 0 to 1 in a 200 by 100 parent with a size delta of (-20, -20) give 180 by 80.
    // Without a parent rectangle the anchors add nothing and the size is the size delta.
    return (_anchorMax - _anchorMin) * parentSize + _sizeDelta;
}

Rect RectTransform::GetRect() const {
    const glm::vec2 size = Size();
    return Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

bool RectTransform::ContainsWorldPoint(glm::vec2 worldPoint) const {
    const glm::vec3 local = GetTransform().InverseTransformPoint({worldPoint.x, worldPoint.y, 0.0f});
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) {
        return false;  // a rectangle scaled to nothing covers no point
    }
    return GetRect().Contains({local.x, local.y});
}

void RectTransform::RefreshDimensions() {
    if (!IsAttached()) {
        return;
    }
    const glm::vec2 size = Size();
    if (size != _lastSize) {
        // Stored before the calls, so a behaviour that causes another refresh does not get the
        // same change again.
        _lastSize = size;
        for (UIBehaviour* behaviour : GetSceneObject().GetComponents<UIBehaviour>()) {
            if (behaviour->IsActiveAndEnabled()) {
                UIBehaviourDispatch::DimensionsChanged(*behaviour);
            }
        }
    }
    // Goes on even when this size is unchanged. A child without a rectangle ends the descent,
    // since sizes below it do not depend on this one.
    for (SceneObject* child : GetSceneObject().Children()) {
        if (RectTransform* rect = child->GetComponent<RectTransform>()) {
            rect->RefreshDimensions();
        }
    }
}

const RectTransform* RectTransform::ParentRect() const {
    if (!IsAttached()) {
        return nullptr;
    }
    SceneObject* parent = GetSceneObject().Parent();
    // Looks at the direct parent only: an object without a rectangle in between cuts the chain.
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        return glm::vec2(0.0f);
    }
    const Rect parentRect = parent->GetRect();
    // With a 200 wide parent of pivot 0.5 (left edge at -100), anchors 0 to 1 and an own pivot of
    // 0.25, the reference x is -100 + 0.25 * 200 = -50.
    const glm::vec2 anchorPoint = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return parentRect.Min() + anchorPoint * parentRect.Size();
}

RectTransform& RequireRectTransform(SceneObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return object.AddComponent<RectTransform>();
}

}  // namespace Engine
