#pragma once

#include "game/foundation/Registry.h"

namespace Kelvadon::Game::Units {

class UnitFacade;

// The live collectable units of the Game scene.
class UnitRegistry : public Utils::Registry<UnitFacade*> {};

}  // namespace Kelvadon::Game::Units
