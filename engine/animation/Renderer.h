#pragma once

#include <memory>

#include "engine/animation/Material.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {

// Draws its object with a material. The shared material is a designer asset that many renderers use;
// GetMaterial() gives this renderer a copy of its own (made on first use, from the shared material or a
// default one), so that changing it changes nothing else. A copy of the renderer gets its own copy of that
// instance.
class Renderer : public Behaviour {
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    Material* SharedMaterial() const { return _shared.Get(); }
    // Also drops this renderer's own instance: the next GetMaterial() copies the new shared material.
    void SetSharedMaterial(Material* material);

    Material& GetMaterial();
    bool HasMaterialInstance() const { return _instance != nullptr; }

private:
    Ref<Material> _shared;
    std::unique_ptr<Material> _instance;
};

}  // namespace Engine
