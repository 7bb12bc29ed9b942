#pragma once

#include "engine/data/TypeRegistry.h"

namespace Engine {

// Registers the component and asset types of every engine module under the names content uses: the core's
// (RegisterCoreTypes), physics, the container, animation, navigation and the interface layer.
void RegisterEngineTypes(TypeRegistry& types);

}  // namespace Engine
