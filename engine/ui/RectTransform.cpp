#include "engine/ui/RectTransform.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

namespace {
void RequireFinite(glm::vec2 value, const char* field) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
        throw std::invalid_argument(std::string("RectTransform.") + field +
                                    ": expected finite numbers, got (" + std::to_string(value.x) + ", " +
                                    std::to_string(value.y) + ")");
    }
}
}  // namespace

RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      _anchorMin(other._anchorMin),
      _anchorMax(other._anchorMax),
      _pivot(other._pivot),
      _sizeDelta(other._sizeDelta),
      _lastSize(other._lastSize) {}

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
    std::vector<std::pair<RectTransform*, glm::vec2>> kept;
    GetSceneObject().Walk([&](SceneObject& object) {
        if (RectTransform* rect = object.GetComponent<RectTransform>()) {
            kept.emplace_back(rect, rect->AnchoredPosition());
        }
    });
    change();
    for (const auto& [rect, anchored] : kept) {
        rect->SetAnchoredPosition(anchored);
    }
    RefreshDimensions();
}

glm::vec2 RectTransform::AnchoredPosition() const {
    if (!IsAttached()) {
        return glm::vec2(0.0f);
    }
    const glm::vec3 local = GetTransform().LocalPosition();
    return glm::vec2(local.x, local.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    RequireFinite(position, "AnchoredPosition");
    if (!IsAttached()) {
        throw std::logic_error("RectTransform.AnchoredPosition: the rectangle is not attached to an object");
    }
    Transform& transform = GetTransform();
    const glm::vec2 placed = AnchorReference() + position;
    transform.SetLocalPosition({placed.x, placed.y, transform.LocalPosition().z});
}

glm::vec2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent != nullptr ? parent->Size() : glm::vec2(0.0f);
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
        _lastSize = size;
        for (UIBehaviour* behaviour : GetSceneObject().GetComponents<UIBehaviour>()) {
            if (behaviour->IsActiveAndEnabled()) {
                UIBehaviourDispatch::DimensionsChanged(*behaviour);
            }
        }
    }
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
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        return glm::vec2(0.0f);
    }
    const Rect parentRect = parent->GetRect();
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
