/*
 * Builds the text that names a misconfigured component, prefixing the problem with its type name
 * and with the object path found by climbing parent transforms.
 */
#include "engine/data/ConfigurationMessage.h"

#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

namespace Engine {

std::string ObjectPath(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* at = &object; at != nullptr;) {
        // Collected leaf first, so the join below runs in reverse.
        chain.push_back(at);
        const Transform* parent = at->GetTransform().Parent();
        at = parent != nullptr ? &parent->GetSceneObject() : nullptr;
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // Tests the text so far, not the position: unnamed root above "A" gives "A", not "/A".
        if (!path.empty()) {
            path += '/';
        }
        path += (*it)->Name();
    }
    return path;
}

std::string ConfigurationMessage(const Component& component, std::string_view what) {
    // typeid on the reference gives the runtime type, so callers can pass a base Component.
    const std::string typeName = TypeRegistry::Of(component.GetRuntime()).DisplayName(typeid(component));
    return typeName + " on \"" + ObjectPath(component.GetSceneObject()) + "\": " + std::string(what);
}

}  // namespace Engine
