/*
 * Holds the range rules for bake settings and binds the same fields to their data names.
 * NavMeshBuilder::Build calls Validate before it derives anything from the values.
 */
#include "engine/navigation/NavMeshBuildSettings.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/data/Schema.h"

namespace Engine {

namespace {

// Throws at the first failed condition, so the order of the calls in Validate decides which field
// is named when several are wrong.
void Require(bool ok, const char* field, const char* expected, float value) {
    if (!ok) {
        throw std::invalid_argument(std::string("navigation bake settings: ") + field + " must be " +
                                    expected + ", got " + std::to_string(value));
    }
}

}  // namespace

void NavMeshBuildSettings::Validate() const {
    Require(std::isfinite(AgentRadius) && AgentRadius >= 0.0f, "AgentRadius", ">= 0", AgentRadius);
    Require(std::isfinite(AgentHeight) && AgentHeight > 0.0f, "AgentHeight", "> 0", AgentHeight);
    Require(std::isfinite(AgentMaxClimb) && AgentMaxClimb >= 0.0f, "AgentMaxClimb", ">= 0", AgentMaxClimb);
    // Needs no isfinite test: NaN fails both comparisons and infinity fails the upper bound.
    Require(AgentMaxSlope >= 0.0f && AgentMaxSlope < 90.0f, "AgentMaxSlope", "in [0, 90)", AgentMaxSlope);
    // Zero is refused here and for CellHeight because the bake divides by both; a radius, climb or
    // region area of 0 is still usable.
    Require(std::isfinite(CellSize) && CellSize > 0.0f, "CellSize", "> 0", CellSize);
    Require(std::isfinite(CellHeight) && CellHeight > 0.0f, "CellHeight", "> 0", CellHeight);
    Require(std::isfinite(MinRegionArea) && MinRegionArea >= 0.0f, "MinRegionArea", ">= 0", MinRegionArea);
}

void NavMeshBuildSettings::Describe(Schema<NavMeshBuildSettings>& schema) {
    schema.Field("AgentRadius", &NavMeshBuildSettings::AgentRadius)
        .Field("AgentHeight", &NavMeshBuildSettings::AgentHeight)
        .Field("AgentMaxClimb", &NavMeshBuildSettings::AgentMaxClimb)
        .Field("AgentMaxSlope", &NavMeshBuildSettings::AgentMaxSlope)
        .Field("CellSize", &NavMeshBuildSettings::CellSize)
        .Field("CellHeight", &NavMeshBuildSettings::CellHeight)
        .Field("MinRegionArea", &NavMeshBuildSettings::MinRegionArea);
}

}  // namespace Engine
