#pragma once

#include <memory>

#include "engine/animation/Material.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"

namespace Engine {

// Draws its object with a material. The shared material is a designer asset that many renderers use;
// GetMaterial() gives this renderer a copy of its own (made on first use, from the shared material or a
// default one), so that changing it changes nothing else. A copy of the renderer gets its own copy of that
// instance. Designer field: "Material" (the shared Material asset).
class Renderer : public Behaviour {
public:
    Renderer() = default;

    Material* SharedMaterial() const { return _shared.Get(); }
    // Also drops this renderer's own instance: the next GetMaterial() copies the new shared material.
    void SetSharedMaterial(Material* material);

    Material& GetMaterial();
    bool HasMaterialInstance() const { return _instance != nullptr; }

    static void Describe(Schema<Renderer>& schema) { schema.Field("Material", &Renderer::_shared); }

private:
    Ref<Material> _shared;
    std::unique_ptr<Material> _instance;
};

// Draws a mesh with a material (a robot's body parts, a weapon).
class MeshRenderer final : public Renderer {
public:
    static void Describe(Schema<MeshRenderer>& schema) { schema.Inherit<Renderer>(); }
};

}  // namespace Engine
