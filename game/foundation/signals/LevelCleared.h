#pragma once

namespace Kelvadon::Core {

// Level-flow signal: the level's win condition was met.
struct LevelCleared {};

}  // namespace Kelvadon::Core
