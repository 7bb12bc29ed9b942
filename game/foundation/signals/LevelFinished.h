#pragma once

namespace Kelvadon::Core {

// Level-flow signal: the player's robot has been led to the finish zone's end point.
struct LevelFinished {};

}  // namespace Kelvadon::Core
