#pragma once

namespace Engine {

template <class T>
class Schema;

// How a navigation mesh is baked: the size of the agents that walk on it and the voxel grid Recast samples
// the source geometry with. Lengths in world units, the slope in degrees.
struct NavMeshBuildSettings {
    float AgentRadius = 0.5f;     // walkable area is kept this far from walls and ledges
    float AgentHeight = 2.0f;     // minimum free height above a walkable surface
    float AgentMaxClimb = 0.4f;   // highest step an agent walks up or down
    float AgentMaxSlope = 45.0f;  // steepest walkable incline
    float CellSize = 0.125f;      // horizontal voxel size
    float CellHeight = 0.05f;     // vertical voxel size
    float MinRegionArea = 2.0f;   // walkable islands smaller than this (square units) are dropped

    // Throws std::invalid_argument naming the first field out of range.
    void Validate() const;

    static void Describe(Schema<NavMeshBuildSettings>& schema);
};

}  // namespace Engine
