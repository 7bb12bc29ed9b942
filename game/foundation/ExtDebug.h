#pragma once

#include <string_view>

#include "engine/core/Color.h"

namespace Kelvadon::Utils {

// The game's log: information lines in the current runtime's log, optionally wrapped in a colour tag.
class ExtDebug {
public:
    ExtDebug() = delete;

    static void Log(std::string_view message);
    // Writes "<color=#RRGGBB>message</color>"; the alpha channel is not written. Joined by the log itself,
    // so a warm line allocates nothing.
    static void Log(std::string_view message, const Engine::Color& color);
};

}  // namespace Kelvadon::Utils
