/*
 * Doubles a graphic's mesh so that a shifted, recoloured copy lies under the original. The
 * setters, enabling and disabling only mark the graphic's vertices dirty; the doubling itself is
 * done in ModifyMesh.
 */
#include "engine/ui/Shadow.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/MeshBuilder.h"

namespace Engine {

void Shadow::SetEffectColor(const Engine::Color& color) {
    _effectColor = color;
    MarkGraphicDirty();
}

void Shadow::SetEffectDistance(glm::vec2 distance) {
    if (!std::isfinite(distance.x) || !std::isfinite(distance.y)) {
        throw std::invalid_argument("Shadow.EffectDistance: expected finite numbers");
    }
    _effectDistance = distance;
    MarkGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool use) {
    _useGraphicAlpha = use;
    MarkGraphicDirty();
}

void Shadow::ModifyMesh(MeshBuilder& mesh) {
    // Copied first, since Clear empties the mesh that both loops below still need.
    const std::vector<UIVertex> vertices(mesh.Vertices().begin(), mesh.Vertices().end());
    const std::vector<std::uint32_t> indices(mesh.Indices().begin(), mesh.Indices().end());
    const VertexColor shadowColor = ToVertexColor(_effectColor);
    mesh.Clear();
    for (UIVertex vertex : vertices) {
        vertex.Position.x += _effectDistance.x;
        vertex.Position.y += _effectDistance.y;
        const std::uint8_t ownAlpha = vertex.Color.a;
        vertex.Color = shadowColor;
        if (_useGraphicAlpha) {
            // Multiplies two 0..255 alphas and rounds to nearest: 128 * 128 + 127 = 16511, divided
            // by 255 gives 64.
            vertex.Color.a = static_cast<std::uint8_t>((shadowColor.a * ownAlpha + 127) / 255);
        }
        mesh.AddVertex(vertex);
    }
    for (const UIVertex& vertex : vertices) {
        mesh.AddVertex(vertex);
    }
    const int offset = static_cast<int>(vertices.size());
    // Pass 0 emits the shadow's triangles, pass 1 the original's, so the original is drawn on top.
    // With 4 vertices, index 2 becomes 6 in pass 1.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const int base = pass * offset;
            mesh.AddTriangle(base + static_cast<int>(indices[i]), base + static_cast<int>(indices[i + 1]),
                             base + static_cast<int>(indices[i + 2]));
        }
    }
}

void Shadow::OnEnabled() {
    MarkGraphicDirty();
}

void Shadow::OnDisabled() {
    MarkGraphicDirty();
}

void Shadow::MarkGraphicDirty() {
    // Setters may run before the component has an object to search for a graphic.
    if (!IsAttached()) {
        return;
    }
    if (Graphic* graphic = GetComponent<Graphic>()) {
        graphic->SetVerticesDirty();
    }
}

}  // namespace Engine
