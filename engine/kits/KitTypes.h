#pragma once

#include "engine/data/TypeRegistry.h"

namespace Engine {

// Registers what content may name of this module: the asset type AudioClip and the component AudioSource.
void RegisterKitTypes(TypeRegistry& types);

}  // namespace Engine
