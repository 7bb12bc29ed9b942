/*
 * Both overloads fetch the log from the current runtime on every call and keep no state of their
 * own.
 */
#include "game/foundation/ExtDebug.h"

#include <string>

#include "engine/core/Runtime.h"

namespace Kelvadon::Utils {

void ExtDebug::Log(std::string_view message) {
    Engine::Runtime::RequireCurrent().GetLog().Info(message);
}

void ExtDebug::Log(std::string_view message, const Engine::Color& color) {
    // The named string lives until Write returns, so a piece that merely views it stays valid.
    const std::string hex = color.ToHexRgb();  // six characters: no allocation
    Engine::Runtime::RequireCurrent().GetLog().Write(Engine::LogLevel::Info,
                                                     {"<color=#", hex, ">", message, "</color>"});
}

}  // namespace Kelvadon::Utils
