/*
 * Sends messages to the current runtime's log at information level; a colour is added as a text
 * tag around the message, not as a separate property.
 */
#include "game/foundation/ExtDebug.h"

#include "engine/core/Runtime.h"

namespace Kelvadon::Utils {

void ExtDebug::Log(const std::string& message) {
    Engine::Runtime::RequireCurrent().GetLog().Info(message);
}

void ExtDebug::Log(const std::string& message, const Engine::Color& color) {
    Engine::Runtime::RequireCurrent().GetLog().Info("<color=#" + color.ToHexRgb() + ">" + message +
                                                    "</color>");
}

}  // namespace Kelvadon::Utils
