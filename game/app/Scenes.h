#pragma once

namespace Kelvadon::Core {

// The build indices of the application's scenes; the build list holds them in this order.
enum class Scenes : int { Startup = 0, Loader = 1, Popups = 2, Game = 3 };

}  // namespace Kelvadon::Core
