#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshData.h"

namespace Engine {

class NavMeshBuildError : public std::runtime_error {
public:
    explicit NavMeshBuildError(const std::string& message) : std::runtime_error(message) {}
};

// Bakes a navigation mesh with Recast from a triangle soup in world space. Recast decides what is walkable:
// upward faces no steeper than the agent's slope, with the agent's height free above them, kept the agent's
// radius away from walls and ledges.
class NavMeshBuilder {
public:
    // `triangles` holds three vertex indices per triangle, counter-clockwise seen from the walkable side.
    // Throws NavMeshBuildError (bad geometry, nothing walkable, grid too large) or std::invalid_argument
    // (settings out of range).
    static std::shared_ptr<NavMeshData> Build(std::span<const glm::vec3> vertices,
                                              std::span<const int> triangles,
                                              const NavMeshBuildSettings& settings);

    // Voxel grids beyond this many cells (width x depth) are refused.
    static constexpr long long MaxGridCells = 4096LL * 4096LL;
};

}  // namespace Engine
