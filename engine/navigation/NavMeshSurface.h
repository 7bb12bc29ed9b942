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
// Surfaces of one runtime share their bakes: a surface whose source geometry and settings are those of a
// recent bake whose mesh is not loaded at the moment takes that mesh instead of baking again, so loading the
// same level again costs no bake. A copy (an instance of a template) takes the settings and bakes (or reuses
// a matching bake) when its object is created.
class NavMeshSurface : public Behaviour {
public:
    NavMeshSurface() = default;

    const NavMeshBuildSettings& Settings() const { return _settings; }
    // Takes effect at the next bake, that is, for copies made afterwards.
    void SetSettings(const NavMeshBuildSettings& settings) { _settings = settings; }

    // The baked mesh with the world bounds of its source geometry; nullptr before the bake or after a failed
    // one.
    std::shared_ptr<const NavMeshData> Data() const { return _data; }
    // How many bakes the surfaces of this runtime have run (reused meshes are not counted).
    int BakeCount() const;

    // Designer fields: "Settings" (the bake settings record).
    static void Describe(Schema<NavMeshSurface>& schema);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    NavMeshBuildSettings _settings;
    std::shared_ptr<const NavMeshData> _data;
};

}  // namespace Engine
