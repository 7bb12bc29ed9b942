#pragma once

#include "engine/data/TypeRegistry.h"

namespace Kelvadon::Game::Player {

// Registers the player's robot components and records under their class names.
void RegisterPlayerTypes(Engine::TypeRegistry& types);

}  // namespace Kelvadon::Game::Player
