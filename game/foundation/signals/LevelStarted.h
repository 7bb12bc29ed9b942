#pragma once

namespace Kelvadon::Core {

// Level-flow signal: play begins: the start popup was closed.
struct LevelStarted {};

}  // namespace Kelvadon::Core
