#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/ui/UIVertex.h"

namespace Engine {

// The vertex and triangle lists a graphic fills when its mesh is rebuilt. Storage is kept between builds, so
// a graphic that rebuilds every frame allocates only when it grows.
class MeshBuilder {
public:
    void Clear();

    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    int IndexCount() const { return static_cast<int>(_indices.size()); }

    void AddVertex(const UIVertex& vertex);
    // Adds a triangle of three vertices already added; an index outside the vertex list throws.
    void AddTriangle(int a, int b, int c);
    // Adds four corners in winding order and the two triangles (0, 1, 2) and (2, 3, 0) over them.
    void AddQuad(const std::array<UIVertex, 4>& corners);

    const UIVertex& Vertex(int index) const;
    void SetVertex(int index, const UIVertex& vertex);

    std::span<const UIVertex> Vertices() const { return _vertices; }
    std::span<const std::uint32_t> Indices() const { return _indices; }

private:
    void CheckVertexIndex(int index, const char* operation) const;

    std::vector<UIVertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

}  // namespace Engine
