#pragma once

#include "engine/data/TypeRegistry.h"

// Registers every component and asset type of the engine modules under the names content uses.
void RegisterEngineTypes(Engine::TypeRegistry& types);
