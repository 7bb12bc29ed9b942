#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/animation/Particle.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture.h"

namespace Kelvadon::Misc::UIParticles {

// The order in which the particles' quads are emitted (a later quad is drawn over an earlier one).
enum class UIParticlesSortMode {
    None = 0,             // the particle system's own order
    OldestInFront = 1,    // the oldest particle's quad first
    YoungestInFront = 2,  // the youngest particle's quad first
};

enum class UIParticleSystemRenderMode {
    Billboard = 0,           // each quad turned by its particle's rotation
    StretchedBillboard = 1,  // each quad lengthened along its particle's velocity
};

inline void Describe(Engine::EnumSchema<UIParticlesSortMode>& schema) {
    schema.Value("None", UIParticlesSortMode::None)
        .Value("OldestInFront", UIParticlesSortMode::OldestInFront)
        .Value("YoungestInFront", UIParticlesSortMode::YoungestInFront);
}

inline void Describe(Engine::EnumSchema<UIParticleSystemRenderMode>& schema) {
    schema.Value("Billboard", UIParticleSystemRenderMode::Billboard)
        .Value("StretchedBillboard", UIParticleSystemRenderMode::StretchedBillboard);
}

// Draws the live particles of the particle system on its own object as quads of the interface mesh, so that
// they are drawn, masked and clipped like any other interface element; the particle system's own renderer is
// switched off. The mesh is rebuilt every frame.
class UIParticleSystem : public Engine::MaskableGraphic {
public:
    UIParticleSystem() = default;

    // The texture drawn on every quad.
    const Engine::Texture* MainTexture() const override { return ParticleImage; }

    // The first time only: finds the rectangle, the particle system (a NullReferenceError naming the object
    // when there is none) and its renderer, switches the renderer off and sizes the particle arrays by the
    // system's maximum particle count.
    void Initialize();
    // With ScaleShapeByRectTransform: the emitter shape's scale becomes the rectangle's size turned by the
    // shape's rotation (component-wise absolute values, depth 0).
    void ScaleShape();
    // The texture coordinates (x, w), (x, y), (z, y), (z, w) of a rectangle given as (x, y, z, w).
    static std::array<glm::vec2, 4> RectToUVFlipV(const glm::vec4& uvRect);

    const Engine::Texture* ParticleImage = nullptr;
    UIParticlesSortMode SortMode = UIParticlesSortMode::None;
    UIParticleSystemRenderMode RenderMode = UIParticleSystemRenderMode::Billboard;
    float SpeedScale = 0.0f;
    float LengthScale = 1.0f;
    glm::vec3 Pivot{0.0f};
    bool ScaleShapeByRectTransform = false;
    bool UpdateMaterialDirty = false;

    static void Describe(Engine::Schema<UIParticleSystem>& schema) {
        schema.Inherit<Engine::Graphic>()
            .Field("ParticleImage", &UIParticleSystem::ParticleImage)
            .Field("SortMode", &UIParticleSystem::SortMode)
            .Field("RenderMode", &UIParticleSystem::RenderMode)
            .Field("SpeedScale", &UIParticleSystem::SpeedScale)
            .Field("LengthScale", &UIParticleSystem::LengthScale)
            .Field("Pivot", &UIParticleSystem::Pivot)
            .Field("ScaleShapeByRectTransform", &UIParticleSystem::ScaleShapeByRectTransform)
            .Field("UpdateMaterialDirty", &UIParticleSystem::UpdateMaterialDirty);
    }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnRectTransformDimensionsChange() override;
    void OnUpdate() override;
    void OnPopulateMesh(Engine::MeshBuilder& mesh) override;

private:
    // Where particle i is drawn, in the rectangle's local space (x and y used).
    glm::vec3 DrawPosition(const Engine::Particle& particle) const;
    std::array<glm::vec2, 4> SheetUV(float lifeProgress) const;

    bool _initialized = false;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Ref<Engine::ParticleSystem> _particleSystem;
    Engine::Ref<Engine::ParticleSystemRenderer> _particleSystemRenderer;
    std::vector<Engine::Particle> _particles;
    std::vector<float> _particlesLifeProgress;
    std::vector<float> _particleElapsedLifetime;
    // The emission order of the current build: indices into the arrays above.
    std::vector<int> _order;

    static constexpr std::array<glm::vec3, 4> _quadCorners = {
        glm::vec3(-0.5f, -0.5f, 0.0f), glm::vec3(-0.5f, 0.5f, 0.0f), glm::vec3(0.5f, 0.5f, 0.0f),
        glm::vec3(0.5f, -0.5f, 0.0f)};
    static constexpr std::array<glm::vec2, 4> _simpleUV = {glm::vec2(0.0f, 0.0f), glm::vec2(0.0f, 1.0f),
                                                           glm::vec2(1.0f, 1.0f), glm::vec2(1.0f, 0.0f)};
};

}  // namespace Kelvadon::Misc::UIParticles
