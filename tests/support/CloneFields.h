#pragma once

#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/ComponentCloning.h"
#include "engine/core/Runtime.h"

namespace TestSupport {

// Clones of T in the runtime copy the listed members, as a schema's designer fields would be copied for a
// registered type (for test components whose fields no schema can describe, such as plain pointers):
//   TestSupport::CloneFields<LevelInstaller, &LevelInstaller::_levelData>(runtime);
template <class T, auto... Members>
void CloneFields(Engine::Runtime& runtime) {
    Engine::ComponentCloning::Of(runtime).SetFieldCopy(
        typeid(T), [](Engine::Component& to, const Engine::Component& from) {
            auto& target = static_cast<T&>(to);
            const auto& source = static_cast<const T&>(from);
            ((target.*Members = source.*Members), ...);
        });
}

}  // namespace TestSupport
