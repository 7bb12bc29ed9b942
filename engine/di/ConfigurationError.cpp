/*
 * Builds the worded message for the component and throws it as ConfigurationError.
 */
#include "engine/di/ConfigurationError.h"

namespace Engine {

void ThrowConfigurationError(const Component& component, std::string_view what) {
    throw ConfigurationError(ConfigurationMessage(component, what));
}

}  // namespace Engine
