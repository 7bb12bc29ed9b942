/*
 * Turns a particle system's live particles into quads of an interface mesh. Initialize finds the
 * components and sizes the buffers once; each update marks the vertices dirty, and the mesh build
 * then copies the particles, works out their ages, fills an index list and emits one quad per
 * particle. DrawPosition brings a position into local space and SheetUV picks the texture frame.
 * The particle and age buffers share one index, so sorting reorders only the separate index list.
 */
#include "game/interface/particles/UIParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/NullReferenceError.h"
#include "engine/ui/UIVertex.h"

namespace Kelvadon::Misc::UIParticles {

void UIParticleSystem::OnCreated() {
    MaskableGraphic::OnCreated();
    Initialize();
}

void UIParticleSystem::OnEnabled() {
    MaskableGraphic::OnEnabled();
    ScaleShape();
}

void UIParticleSystem::OnRectTransformDimensionsChange() {
    // Whichever of this and OnCreated runs first does the setup; ScaleShape below needs the
    // references it finds.
    Initialize();
    MaskableGraphic::OnRectTransformDimensionsChange();
    ScaleShape();
}

void UIParticleSystem::OnUpdate() {
    SetVerticesDirty();
    if (UpdateMaterialDirty) {
        SetMaterialDirty();
    }
}

void UIParticleSystem::Initialize() {
    if (_initialized) {
        return;
    }
    _particleSystem = GetSceneObject().GetComponent<Engine::ParticleSystem>();
    if (!_particleSystem) {
        // Thrown before _initialized is set, so a later call tries again and a mesh build until
        // then stays empty.
        throw Engine::NullReferenceError("UIParticleSystem on \"" + GetSceneObject().Name() +
                                         "\" needs a ParticleSystem on its own object");
    }
    _initialized = true;
    _rectTransform = &GetRectTransform();
    _particleSystemRenderer = GetSceneObject().GetComponent<Engine::ParticleSystemRenderer>();
    if (_particleSystemRenderer) {
        _particleSystemRenderer->SetEnabled(false);
        _particleSystemRenderer->SetSharedMaterial(nullptr);
    }
    // Sized once from the maximum at setup; a negative maximum counts as 0.
    const auto count = static_cast<std::size_t>(std::max(_particleSystem->Main().MaxParticles, 0));
    _particles.assign(count, Engine::Particle{});
    _particlesLifeProgress.assign(count, 0.0f);
    _particleElapsedLifetime.assign(count, 0.0f);
    _order.assign(count, 0);
}

void UIParticleSystem::ScaleShape() {
    if (!ScaleShapeByRectTransform || !_particleSystem || !_rectTransform) {
        return;
    }
    const Engine::Rect rect = _rectTransform->GetRect();
    Engine::ShapeModule& shape = _particleSystem->Shape();
    // The absolute value keeps the scale from going negative: a 200 by 100 rectangle with a
    // quarter turn about z gives (-100, 200, 0), stored as (100, 200, 0).
    shape.Scale = glm::abs(Engine::EulerToQuat(shape.Rotation) * glm::vec3(rect.Width, rect.Height, 0.0f));
}

std::array<glm::vec2, 4> UIParticleSystem::RectToUVFlipV(const glm::vec4& uvRect) {
    // Reads uvRect as left, top, right, bottom; the results follow the order of _quadCorners:
    // bottom left, top left, top right, bottom right.
    return {glm::vec2(uvRect.x, uvRect.w), glm::vec2(uvRect.x, uvRect.y), glm::vec2(uvRect.z, uvRect.y),
            glm::vec2(uvRect.z, uvRect.w)};
}

glm::vec3 UIParticleSystem::DrawPosition(const Engine::Particle& particle) const {
    const Engine::ParticleMainModule& main = _particleSystem->Main();
    switch (main.SimulationSpace) {
        case Engine::ParticleSimulationSpace::World:
            return GetTransform().InverseTransformPoint(particle.Position);
        case Engine::ParticleSimulationSpace::Custom:
            if (main.CustomSimulationSpace) {
                return GetTransform().InverseTransformPoint(
                    main.CustomSimulationSpace->TransformPoint(particle.Position));
            }
            return particle.Position;
        case Engine::ParticleSimulationSpace::Local:
            break;
    }
    return particle.Position;
}

std::array<glm::vec2, 4> UIParticleSystem::SheetUV(float lifeProgress) const {
    const Engine::TextureSheetAnimationModule& sheet = _particleSystem->TextureSheetAnimation();
    if (!sheet.Enabled) {
        return _simpleUV;
    }
    const int tilesX = std::max(sheet.NumTilesX, 1);
    const int tilesY = std::max(sheet.NumTilesY, 1);
    const int frames = tilesX * tilesY;
    const glm::vec2 frameSize(1.0f / static_cast<float>(tilesX), 1.0f / static_cast<float>(tilesY));
    float f = sheet.FrameOverTime.Evaluate(lifeProgress) * static_cast<float>(sheet.CycleCount);
    // Only the fraction counts, so 2.25 picks the same frame as 0.25.
    f = std::clamp(f - std::floor(f), 0.0f, 1.0f);
    int frame = 0;
    switch (sheet.Animation) {
        case Engine::ParticleSheetAnimation::WholeSheet:
            // On a sheet of 4 by 2 tiles, 0.6 gives frame 4, which is column 0 of row 1, with left
            // 0 and top 0.5.
            frame = static_cast<int>(std::floor(f * static_cast<float>(frames)));
            break;
        case Engine::ParticleSheetAnimation::SingleRow:
            frame = static_cast<int>(std::floor(f * static_cast<float>(tilesX))) + sheet.RowIndex * tilesX;
            break;
    }
    // The double modulo also brings negative indices into range: -4 of 8 frames becomes 4.
    frame = ((frame % frames) + frames) % frames;
    const int column = frame % tilesX;
    const int row = frame / tilesX;
    const float left = static_cast<float>(column) * frameSize.x;
    // Row 0 is the top row while v grows upwards, hence the subtraction.
    const float top = 1.0f - static_cast<float>(row) * frameSize.y;
    return RectToUVFlipV(glm::vec4(left, top, left + frameSize.x, top - frameSize.y));
}

void UIParticleSystem::OnPopulateMesh(Engine::MeshBuilder& mesh) {
    mesh.Clear();
    if (!_initialized) {
        return;
    }
    const int n = _particleSystem->GetParticles(std::span<Engine::Particle>(_particles));
    for (int i = 0; i < n; ++i) {
        const Engine::Particle& particle = _particles[static_cast<std::size_t>(i)];
        _particlesLifeProgress[static_cast<std::size_t>(i)] =
            1.0f - particle.RemainingLifetime / particle.StartLifetime;
        _particleElapsedLifetime[static_cast<std::size_t>(i)] =
            particle.StartLifetime - particle.RemainingLifetime;
    }
    const auto first = _order.begin();
    const auto last = _order.begin() + n;
    std::iota(first, last, 0);
    if (SortMode != UIParticlesSortMode::None) {
        // Sorting by elapsed time puts the youngest first: ages 3, 1, 2 give the order 1, 2, 0,
        // and the reversal below gives 0, 2, 1.
        std::sort(first, last, [this](int a, int b) {
            return _particleElapsedLifetime[static_cast<std::size_t>(a)] <
                   _particleElapsedLifetime[static_cast<std::size_t>(b)];
        });
        if (SortMode == UIParticlesSortMode::OldestInFront) {
            std::reverse(first, last);
        }
    }

    const Engine::Color tint = Color();
    for (auto it = first; it != last; ++it) {
        const auto index = static_cast<std::size_t>(*it);
        const Engine::Particle& particle = _particles[index];
        const glm::vec3 position = DrawPosition(particle);
        const Engine::VertexColor color = Engine::ToVertexColor(
            Engine::Color(particle.Color.r / 255.0f * tint.r, particle.Color.g / 255.0f * tint.g,
                          particle.Color.b / 255.0f * tint.b, particle.Color.a / 255.0f * tint.a));
        glm::vec3 size = particle.Size;
        const std::array<glm::vec2, 4> uv = SheetUV(_particlesLifeProgress[index]);
        glm::quat rotation;
        if (RenderMode == UIParticleSystemRenderMode::StretchedBillboard) {
            // The quarter turn lays the quad's x axis on y, and LookRotation then turns y towards
            // the velocity, so the x side follows the motion.
            const glm::vec3 velocity = particle.TotalVelocity();
            rotation = Engine::LookRotation(glm::vec3(0.0f, 0.0f, 1.0f), velocity) *
                       glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
            // With LengthScale 1 and SpeedScale 0.1, a speed of 20 makes the quad three times as
            // long.
            size.x *= LengthScale + glm::length(velocity) * SpeedScale;
        } else {
            rotation = glm::angleAxis(glm::radians(particle.Rotation), glm::vec3(0.0f, 0.0f, 1.0f));
        }
        std::array<Engine::UIVertex, 4> quad;
        for (std::size_t j = 0; j < 4; ++j) {
            // Pivot is added before scaling, so it counts in quad sizes: 0.5 in x puts the left
            // edge on the particle's position, about which the quad turns.
            const glm::vec3 offset = rotation * ((_quadCorners[j] + Pivot) * size);
            quad[j].Position = glm::vec3(position.x + offset.x, position.y + offset.y, 0.0f);
            quad[j].Color = color;
            quad[j].Uv0 = glm::vec4(uv[j], 0.0f, 0.0f);
        }
        mesh.AddQuad(quad);
    }
}

}  // namespace Kelvadon::Misc::UIParticles
