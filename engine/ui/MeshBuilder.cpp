/*
 * Stores vertices and the index triples that join them, checking each index against the current
 * vertex count before it is used.
 */
#include "engine/ui/MeshBuilder.h"

#include <stdexcept>
#include <string>

namespace Engine {

void MeshBuilder::Clear() {
    _vertices.clear();
    _indices.clear();
}

void MeshBuilder::AddVertex(const UIVertex& vertex) {
    _vertices.push_back(vertex);
}

void MeshBuilder::AddTriangle(int a, int b, int c) {
    // All three are checked before the first is stored, so a throw leaves no partial triangle
    // behind.
    CheckVertexIndex(a, "AddTriangle");
    CheckVertexIndex(b, "AddTriangle");
    CheckVertexIndex(c, "AddTriangle");
    _indices.push_back(static_cast<std::uint32_t>(a));
    _indices.push_back(static_cast<std::uint32_t>(b));
    _indices.push_back(static_cast<std::uint32_t>(c));
}

void MeshBuilder::AddQuad(const std::array<UIVertex, 4>& corners) {
    // Indices are relative to the vertices already present: in a mesh of four, the new quad gets
    // triangles (4, 5, 6) and (6, 7, 4).
    const int first = VertexCount();
    for (const UIVertex& corner : corners) {
        _vertices.push_back(corner);
    }
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

const UIVertex& MeshBuilder::Vertex(int index) const {
    CheckVertexIndex(index, "Vertex");
    return _vertices[static_cast<std::size_t>(index)];
}

void MeshBuilder::SetVertex(int index, const UIVertex& vertex) {
    CheckVertexIndex(index, "SetVertex");
    _vertices[static_cast<std::size_t>(index)] = vertex;
}

// The index is signed so that negative values are caught before the callers cast it. An empty mesh
// rejects every index.
void MeshBuilder::CheckVertexIndex(int index, const char* operation) const {
    if (index < 0 || index >= VertexCount()) {
        throw std::out_of_range(std::string("MeshBuilder::") + operation + ": vertex index " +
                                std::to_string(index) + " is outside the " + std::to_string(VertexCount()) +
                                " vertices of the mesh");
    }
}

}  // namespace Engine
