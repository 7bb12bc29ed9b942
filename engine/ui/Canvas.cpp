#include "engine/ui/Canvas.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectLayoutQueue.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    _renderMode = mode;
    // An unattached canvas has no object to place yet; enabling it places it later.
    if (IsAttached()) {
        UpdatePlacement();
    }
}

Canvas::~Canvas() {
    RectLayoutQueue::HierarchyChanged();
}

void Canvas::OnAttached() {
    RectLayoutQueue::HierarchyChanged();
}

bool Canvas::IsRootCanvas() const {
    const std::uint64_t generation = RectLayoutQueue::HierarchyGeneration();
    if (generation != _rootGeneration) {
        const SceneObject* parent = GetSceneObject().Parent();
        _isRoot = parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
        _rootGeneration = generation;
    }
    return _isRoot;
}

const SceneObject* Canvas::RootCanvasObjectOf(const SceneObject& object) {
    const SceneObject* root = nullptr;
    for (const SceneObject* current = &object; current != nullptr; current = current->Parent()) {
        if (current->GetComponent<Canvas>() != nullptr) {
            root = current;
        }
    }
    return root;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (SceneObject* current = GetSceneObject().Parent(); current != nullptr; current = current->Parent()) {
        // The walk goes on past the first canvas found, so the topmost one wins.
        if (Canvas* canvas = current->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return *root;
}

void Canvas::UpdatePlacement() {
    RectTransform* cached = _rect.Get();
    if (cached == nullptr) {
        cached = &RequireRectTransform(GetSceneObject());
        _rect = cached;
    }
    RectTransform& rect = *cached;
    if (!IsRootCanvas()) {
        return;
    }
    if (_renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
        const Screen& screen = GetRuntime().GetScreen();
        const glm::vec2 size(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
        if (rect.AnchorMin() != rect.AnchorMax()) {
            rect.SetAnchorMax(rect.AnchorMin());
        }
        if (rect.SizeDelta() != size) {
            rect.SetSizeDelta(size);
        }
        Transform& transform = GetTransform();
        transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        transform.SetLocalScale(glm::vec3(1.0f));
        const glm::vec2 pivot = rect.Pivot() * size;
        transform.SetPosition({pivot.x, pivot.y, 0.0f});
    }
    RectLayoutQueue::Of(GetRuntime()).LayoutUnder(GetSceneObject());
}

void Canvas::OnCreated() {
    RequireRectTransform(GetSceneObject());
}

void Canvas::OnEnabled() {
    UpdatePlacement();
}

void Canvas::OnLateUpdate() {
    UpdatePlacement();
}

}  // namespace Engine
