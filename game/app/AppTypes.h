#pragma once

#include "engine/data/TypeRegistry.h"

namespace Kelvadon::Core {

// Registers the designer types of the application core and level flow.
void RegisterAppTypes(Engine::TypeRegistry& types);

}  // namespace Kelvadon::Core
