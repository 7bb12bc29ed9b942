#pragma once

#include <string>

#include "engine/data/EnumSchema.h"

namespace Kelvadon::Analytics {

// How a level ended.
enum class ResultStatus { None = 0, Success = 1, Failure = 2 };

inline void Describe(Engine::EnumSchema<ResultStatus>& schema) {
    schema.Value("None", ResultStatus::None)
        .Value("Success", ResultStatus::Success)
        .Value("Failure", ResultStatus::Failure);
}

// The status by its name ("None", "Success", "Failure"); a value without a name by its number.
std::string ResultStatusName(ResultStatus status);

}  // namespace Kelvadon::Analytics
