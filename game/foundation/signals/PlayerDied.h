#pragma once

namespace Kelvadon::Core {

// Level-flow signal: the player's robot died.
struct PlayerDied {};

}  // namespace Kelvadon::Core
