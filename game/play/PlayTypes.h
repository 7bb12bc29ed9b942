#pragma once

#include "engine/data/TypeRegistry.h"

namespace Kelvadon::Game {

// Registers the designer types of level play.
void RegisterPlayTypes(Engine::TypeRegistry& types);

}  // namespace Kelvadon::Game
