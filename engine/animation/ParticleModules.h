#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/data/Schema.h"

namespace Engine {

// A number of particles emitted at once, `Time` seconds into each cycle of the system.
struct ParticleBurst {
    float Time = 0.0f;
    int Count = 0;

    static void Describe(Schema<ParticleBurst>& schema) {
        schema.Field("Time", &ParticleBurst::Time).Field("Count", &ParticleBurst::Count);
    }
};

// How many particles a system emits: a steady rate per second of its cycle, plus bursts.
struct EmissionModule {
    bool Enabled = true;
    float RateOverTime = 10.0f;
    std::vector<ParticleBurst> Bursts;

    static void Describe(Schema<EmissionModule>& schema) {
        schema.Field("Enabled", &EmissionModule::Enabled)
            .Field("RateOverTime", &EmissionModule::RateOverTime)
            .Field("Bursts", &EmissionModule::Bursts);
    }
};

enum class ParticleShapeType {
    Sphere,  // anywhere inside a sphere of `Radius`, moving away from its centre
    Cone,  // on a disc of `Radius` in the XY plane, moving along +Z spread out by `Angle` degrees at the rim
    Box,   // anywhere inside the unit box (scaled by `Scale`), moving along +Z
    Circle,  // on a disc of `Radius` in the XY plane, moving outwards in that plane
};

inline void Describe(EnumSchema<ParticleShapeType>& schema) {
    schema.Value("Sphere", ParticleShapeType::Sphere)
        .Value("Cone", ParticleShapeType::Cone)
        .Value("Box", ParticleShapeType::Box)
        .Value("Circle", ParticleShapeType::Circle);
}

// Where particles start and which way they move, placed by position, rotation (Euler degrees) and scale
// in the system's own space. Disabled: every particle starts at the system's origin moving along +Z.
struct ShapeModule {
    bool Enabled = true;
    ParticleShapeType ShapeType = ParticleShapeType::Cone;
    float Radius = 1.0f;
    float Angle = 25.0f;
    glm::vec3 Position{0.0f};
    glm::vec3 Rotation{0.0f};
    glm::vec3 Scale{1.0f};

    static void Describe(Schema<ShapeModule>& schema) {
        schema.Field("Enabled", &ShapeModule::Enabled)
            .Field("ShapeType", &ShapeModule::ShapeType)
            .Field("Radius", &ShapeModule::Radius)
            .Field("Angle", &ShapeModule::Angle)
            .Field("Position", &ShapeModule::Position)
            .Field("Rotation", &ShapeModule::Rotation)
            .Field("Scale", &ShapeModule::Scale);
    }
};

enum class ParticleSheetAnimation {
    WholeSheet,  // the frames run over every tile, row by row
    SingleRow,   // the frames run over the tiles of row `RowIndex`
};

inline void Describe(EnumSchema<ParticleSheetAnimation>& schema) {
    schema.Value("WholeSheet", ParticleSheetAnimation::WholeSheet)
        .Value("SingleRow", ParticleSheetAnimation::SingleRow);
}

// A particle's picture taken from a sheet of tiles: `FrameOverTime` gives, over the particle's life
// (0 to 1), how far through the frames it is (0 to 1), repeated `CycleCount` times. The system only holds
// these settings; whoever draws the particles applies them.
struct TextureSheetAnimationModule {
    bool Enabled = false;
    int NumTilesX = 1;
    int NumTilesY = 1;
    ParticleSheetAnimation Animation = ParticleSheetAnimation::WholeSheet;
    int RowIndex = 0;
    AnimationCurve FrameOverTime = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    int CycleCount = 1;

    static void Describe(Schema<TextureSheetAnimationModule>& schema) {
        schema.Field("Enabled", &TextureSheetAnimationModule::Enabled)
            .Field("NumTilesX", &TextureSheetAnimationModule::NumTilesX)
            .Field("NumTilesY", &TextureSheetAnimationModule::NumTilesY)
            .Field("Animation", &TextureSheetAnimationModule::Animation)
            .Field("RowIndex", &TextureSheetAnimationModule::RowIndex)
            .Field("FrameOverTime", &TextureSheetAnimationModule::FrameOverTime)
            .Field("CycleCount", &TextureSheetAnimationModule::CycleCount);
    }
};

}  // namespace Engine
