#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/ContainerError.h"

namespace Engine {

class SceneObject;

// A mistake in how the game is put together rather than in what happens while it runs: a designer reference
// left unset, a component that declares injection but was never injected. Found once, while the scene or
// template is composed, and always worded one way:
//
//     EnemyInstaller on "Level_1/Enemies/Enemy (2)": _view is not set
//
// (the component's registered type name, the path of its object from the scene root, then what is wrong).
class ConfigurationError : public ContainerError {
public:
    explicit ConfigurationError(const std::string& message) : ContainerError(message) {}
};

// The names of `object` and of the objects above it, from its scene root down, joined by '/'.
std::string ObjectPath(const SceneObject& object);

// The one message form of a configuration error of `component`.
std::string ConfigurationMessage(const Component& component, std::string_view what);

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
