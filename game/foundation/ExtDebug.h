#pragma once

#include <string>

#include "engine/core/Color.h"

namespace Kelvadon::Utils {

// The game's log: information lines in the current runtime's log, optionally wrapped in a colour tag.
class ExtDebug {
public:
    ExtDebug() = delete;

    static void Log(const std::string& message);
    // Writes "<color=#RRGGBB>message</color>"; the alpha channel is not written.
    static void Log(const std::string& message, const Engine::Color& color);
};

}  // namespace Kelvadon::Utils
