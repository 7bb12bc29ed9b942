#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"
#include "engine/ui/MeshBuilder.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Canvas;
class RectTransform;
class Texture;

// Something drawn by a canvas: a colour, a mesh built from the object's rectangle, and whether the pointer
// can hit it. Changes mark the mesh dirty; dirty graphics are rebuilt in the canvas update at the end of the
// frame's late phase (CanvasUpdateRegistry), or at once with Rebuild().
class Graphic : public UIBehaviour {
public:
    ~Graphic() override = default;

    const Engine::Color& Color() const { return _color; }
    void SetColor(const Engine::Color& color);
    // Whether the pointer can hit the graphic (its rectangle). Default true.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // The texture the mesh is drawn with; none by default.
    virtual const Texture* MainTexture() const { return nullptr; }

    RectTransform& GetRectTransform() const;
    // The nearest canvas on the object or above it, or null.
    Canvas* GetCanvas() const;

    void SetVerticesDirty();
    void SetMaterialDirty();
    void SetAllDirty();
    bool IsVerticesDirty() const { return _verticesDirty; }
    bool IsMaterialDirty() const { return _materialDirty; }

    // Builds the mesh now if it is dirty (OnPopulateMesh, then the object's mesh modifiers) and clears the
    // dirty flags.
    void Rebuild();
    // The mesh of the last build, in the object's local space.
    const MeshBuilder& Mesh() const { return _mesh; }

    // Whether the graphic is drawn: active and enabled, and every canvas above it enabled.
    bool IsDrawn() const;
    // Whether a pointer at this screen point hits the graphic: it is drawn, a raycast target, no canvas group
    // above lets pointer events pass through, and the point lies in its rectangle.
    bool IsHitBy(glm::vec2 screenPoint) const;

    static void Describe(Schema<Graphic>& schema) {
        schema.Field("Color", &Graphic::_color).Field("RaycastTarget", &Graphic::_raycastTarget);
    }

protected:
    Graphic() = default;

    // Fills the mesh; by default one quad over the rectangle in the graphic's colour, corners lower-left,
    // upper-left, upper-right, lower-right.
    virtual void OnPopulateMesh(MeshBuilder& mesh);

    void OnCreated() override;
    void OnEnabled() override;
    void OnRectTransformDimensionsChange() override;

private:
    friend class CanvasUpdateRegistry;

    void QueueRebuild();

    Engine::Color _color = Engine::Color::White();
    bool _raycastTarget = true;
    bool _verticesDirty = true;
    bool _materialDirty = true;
    bool _queued = false;
    MeshBuilder _mesh;
};

}  // namespace Engine
