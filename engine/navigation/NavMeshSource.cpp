#include "engine/navigation/NavMeshSource.h"

#include <stdexcept>
#include <string>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Transform.h"
#include "engine/data/Schema.h"

namespace Engine {

void NavMeshSource::Describe(Schema<NavMeshSource>& schema) {
    schema.Field("Center", &NavMeshSource::_center).Field("Size", &NavMeshSource::_size);
}

void NavMeshSource::SetSize(const glm::vec3& size) {
    if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f)) {
        throw std::invalid_argument("NavMeshSource.Size must not be negative, got (" +
                                    std::to_string(size.x) + ", " + std::to_string(size.y) + ", " +
                                    std::to_string(size.z) + ")");
    }
    _size = size;
}

void NavMeshSource::AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& triangles) const {
    // Corner i has the maximum x when bit 0 is set, maximum y for bit 1, maximum z for bit 2.
    static constexpr int Faces[12][3] = {
        {2, 6, 7}, {2, 7, 3},  // +y
        {0, 1, 5}, {0, 5, 4},  // -y
        {0, 4, 6}, {0, 6, 2},  // -x
        {1, 3, 7}, {1, 7, 5},  // +x
        {0, 2, 3}, {0, 3, 1},  // -z
        {4, 5, 7}, {4, 7, 6},  // +z
    };
    const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    const glm::vec3 half = _size * 0.5f;
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        vertices.push_back(glm::vec3(toWorld * glm::vec4(_center + local, 1.0f)));
    }
    // A mirroring transform turns the faces inside out; swap the winding back.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
    for (const auto& face : Faces) {
        triangles.push_back(base + face[0]);
        triangles.push_back(base + (mirrored ? face[2] : face[1]));
        triangles.push_back(base + (mirrored ? face[1] : face[2]));
    }
}

}  // namespace Engine
