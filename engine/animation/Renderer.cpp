/*
 * Makes a renderer's private material on first request and keeps it until the shared one is set.
 */
#include "engine/animation/Renderer.h"

namespace Engine {

void Renderer::SetSharedMaterial(Material* material) {
    _shared = material;
    // Ends references handed out by GetMaterial(), even if the same material is set again.
    _instance.reset();
}

Material& Renderer::GetMaterial() {
    if (!_instance) {
        if (Material* shared = _shared.Get()) {
            _instance = std::make_unique<Material>(*shared);
            _instance->SetName(shared->Name() + " (Instance)");
        } else {
            _instance = std::make_unique<Material>("Default (Instance)");
        }
    }
    return *_instance;
}

}  // namespace Engine
