#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ConfigurationMessage.h"
#include "engine/di/ContainerError.h"

namespace Engine {

// A mistake in how the game is put together rather than in what happens while it runs: a designer reference
// left unset, a component that declares injection but was never injected, a binding its injection misses.
// Found once, while the scene or template is composed (content that leaves a reference its schema requires
// unset is refused already when it is read), and always worded as ConfigurationMessage gives it:
//
//     EnemyInstaller on "Level_1/Enemies/Enemy (2)": _view is not set
class ConfigurationError : public ContainerError {
public:
    explicit ConfigurationError(const std::string& message) : ContainerError(message) {}
};

[[noreturn]] void ThrowConfigurationError(const Component& component, std::string_view what);

// The designer reference `field` of `owner`, or a ConfigurationError saying it is not set.
template <class T>
T& Required(const Component& owner, const Ref<T>& reference, std::string_view field) {
    if (!reference) {
        ThrowConfigurationError(owner, std::string(field) + " is not set");
    }
    return *reference;
}

// The same for a designer asset held by pointer.
template <class T>
T& Required(const Component& owner, T* asset, std::string_view field) {
    if (asset == nullptr) {
        ThrowConfigurationError(owner, std::string(field) + " is not set");
    }
    return *asset;
}

}  // namespace Engine
