#pragma once

#include <cstdint>

#include "engine/data/EnumSchema.h"

namespace Kelvadon::Core::Popups {

// The sorting order the popup canvas takes for a request.
enum class CanvasSortOrder : std::int32_t {
    Default = 1,
    OnTop = 999,
};

inline void Describe(Engine::EnumSchema<CanvasSortOrder>& schema) {
    schema.Value("Default", CanvasSortOrder::Default).Value("OnTop", CanvasSortOrder::OnTop);
}

}  // namespace Kelvadon::Core::Popups
