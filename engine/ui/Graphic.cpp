/*
 * Keeps a graphic's mesh in step with its state through dirty flags. Setters raise a flag and
 * queue the graphic with the canvas update, and Rebuild later clears the flags and refills the
 * mesh. Flags are raised even when the graphic cannot be queued, and enabling it marks everything
 * dirty again.
 */
#include "engine/ui/Graphic.h"

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::SetColor(const Engine::Color& color) {
    if (color == _color) {
        return;
    }
    _color = color;
    SetVerticesDirty();
}

RectTransform& Graphic::GetRectTransform() const {
    return RequireRectTransform(GetSceneObject());
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>();
}

void Graphic::SetVerticesDirty() {
    _verticesDirty = true;
    QueueRebuild();
}

void Graphic::SetMaterialDirty() {
    _materialDirty = true;
    QueueRebuild();
}

void Graphic::SetAllDirty() {
    _verticesDirty = true;
    _materialDirty = true;
    QueueRebuild();
}

// The _queued flag keeps several changes before one update down to a single entry. Inactive or
// unattached graphics stay out, and OnEnabled queues them once they can be drawn.
void Graphic::QueueRebuild() {
    if (_queued || !IsAttached() || !IsActiveAndEnabled()) {
        return;
    }
    _queued = true;
    CanvasUpdateRegistry::Of(GetRuntime()).Queue(*this);
}

void Graphic::Rebuild() {
    const bool rebuildVertices = _verticesDirty;
    // Cleared before the mesh is filled, so a change made by OnPopulateMesh or a modifier marks
    // the graphic dirty anew instead of being wiped afterwards.
    _verticesDirty = false;
    _materialDirty = false;
    // A change of material alone leaves the existing mesh as it is.
    if (!rebuildVertices) {
        return;
    }
    _mesh.Clear();
    OnPopulateMesh(_mesh);
    if (IsAttached()) {
        for (IMeshModifier* modifier : GetComponents<IMeshModifier>()) {
            const auto* behaviour = dynamic_cast<const Behaviour*>(modifier);
            if (behaviour == nullptr || behaviour->IsActiveAndEnabled()) {
                modifier->ModifyMesh(_mesh);
            }
        }
    }
}

// The walk starts at the graphic's own object and goes to the root: one disabled canvas on the way
// hides the graphic, and so does having no canvas at all.
bool Graphic::IsDrawn() const {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    bool underCanvas = false;
    for (const SceneObject* current = &GetSceneObject(); current != nullptr; current = current->Parent()) {
        for (const Canvas* canvas : current->GetComponents<Canvas>()) {
            if (!canvas->Enabled()) {
                return false;
            }
            underCanvas = true;
        }
    }
    return underCanvas;
}

// The whole rectangle is tested, not the mesh, so a partly filled Image is also hit over its empty
// part.
bool Graphic::IsHitBy(glm::vec2 screenPoint) const {
    return _raycastTarget && IsDrawn() && CanvasGroup::AllowsRaycasts(GetSceneObject()) &&
           GetRectTransform().ContainsWorldPoint(screenPoint);
}

void Graphic::OnPopulateMesh(MeshBuilder& mesh) {
    const Rect rect = GetRectTransform().GetRect();
    const VertexColor color = ToVertexColor(_color);
    const glm::vec2 min = rect.Min();
    const glm::vec2 max = rect.Max();
    mesh.AddQuad({UIVertex{{min.x, min.y, 0.0f}, color, {0.0f, 0.0f, 0.0f, 0.0f}},
                  UIVertex{{min.x, max.y, 0.0f}, color, {0.0f, 1.0f, 0.0f, 0.0f}},
                  UIVertex{{max.x, max.y, 0.0f}, color, {1.0f, 1.0f, 0.0f, 0.0f}},
                  UIVertex{{max.x, min.y, 0.0f}, color, {1.0f, 0.0f, 0.0f, 0.0f}}});
}

void Graphic::OnCreated() {
    RequireRectTransform(GetSceneObject());
}

void Graphic::OnEnabled() {
    SetAllDirty();
}

// Vertices are in local space, so only a change of size calls for new ones; a move does not.
void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
}

}  // namespace Engine
