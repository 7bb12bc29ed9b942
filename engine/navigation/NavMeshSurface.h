#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshData.h"

namespace Engine {

template <class T>
class Schema;

// Bakes a navigation mesh from the NavMeshSource boxes of its object's subtree (the object itself and every
// descendant active at that moment) when its object is created, and puts the mesh into the runtime's
// NavMeshWorld while it is enabled. A bake that fails (no sources, nothing walkable, bad settings) logs an
// error naming the object and leaves the surface without data.
//
// Copies of one surface (the instances of a template) share their bakes: a copy whose source geometry and
// settings are those of the last bake takes that mesh instead of baking again, so loading the same level
// again costs no bake.
class NavMeshSurface : public Behaviour {
public:
    NavMeshSurface() : _bakes(std::make_shared<BakeCache>()) {}
    // A copy takes the settings and shares the bakes of the original; it bakes (or reuses a matching bake)
    // when its object is created.
    NavMeshSurface(const NavMeshSurface& other)
        : Behaviour(other), _settings(other._settings), _bakes(other._bakes) {}

    const NavMeshBuildSettings& Settings() const { return _settings; }
    // Takes effect at the next bake, that is, for copies made afterwards.
    void SetSettings(const NavMeshBuildSettings& settings) { _settings = settings; }

    // The baked mesh with the world bounds of its source geometry; nullptr before the bake or after a failed
    // one.
    std::shared_ptr<const NavMeshData> Data() const { return _data; }
    // How many bakes this surface and its copies have run (reused meshes are not counted).
    int BakeCount() const { return _bakes->Bakes; }

    // Designer fields: "Settings" (the bake settings record).
    static void Describe(Schema<NavMeshSurface>& schema);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // The last bake of a family of copies, with the geometry and settings it was baked from.
    struct BakeCache {
        std::vector<glm::vec3> Vertices;
        std::vector<int> Triangles;
        NavMeshBuildSettings Settings;
        std::shared_ptr<const NavMeshData> Data;
        int Bakes = 0;
    };

    NavMeshBuildSettings _settings;
    std::shared_ptr<BakeCache> _bakes;
    std::shared_ptr<const NavMeshData> _data;
};

}  // namespace Engine
