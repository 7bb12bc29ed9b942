#pragma once

#include <string>
#include <string_view>

namespace Engine {

class Component;
class SceneObject;

// The names of `object` and of the objects above it, from its root down, joined by '/'.
std::string ObjectPath(const SceneObject& object);

// The one form in which a mistake in how a component is put together is told (a designer reference left
// unset, a component that no context injected, a binding its injection misses):
//
//     EnemyInstaller on "Level_1/Enemies/Enemy (2)": _view is not set
//
// the component's registered type name, the path of its object, then what is wrong.
std::string ConfigurationMessage(const Component& component, std::string_view what);

}  // namespace Engine
