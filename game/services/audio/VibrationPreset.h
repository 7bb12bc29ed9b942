/*
 * Defines three vibration strengths and the schema that ties each one to its name in data.
 */
#pragma once

#include "engine/data/EnumSchema.h"

namespace Kelvadon::Core::VibrationService {

enum class VibrationPreset { Light = 0, Medium = 1, Hard = 2 };

inline void Describe(Engine::EnumSchema<VibrationPreset>& schema) {
    schema.Value("Light", VibrationPreset::Light)
        .Value("Medium", VibrationPreset::Medium)
        .Value("Hard", VibrationPreset::Hard);
}

}  // namespace Kelvadon::Core::VibrationService
