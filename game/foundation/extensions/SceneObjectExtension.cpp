/*
 * Builds hierarchy paths and applies a layer or tag to an object, using the engine's Walk to reach
 * its descendants.
 */
#include "game/foundation/extensions/SceneObjectExtension.h"

#include <vector>

namespace Kelvadon::Utils::Extensions {

std::string SceneObjectExtension::GetParentNameHierarchy(const Engine::SceneObject& object) {
    std::vector<const std::string*> names;
    for (const Engine::SceneObject* current = &object; current != nullptr; current = current->Parent()) {
        // Stores addresses rather than copies, so the names must stay unchanged until the text is
        // built.
        names.push_back(&current->Name());
    }
    std::string text;
    // The climb collected names from child to root, so reading backwards gives
    // "Root->Arm->Hand->", trailing arrow included.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        text += **it;
        text += "->";
    }
    return text;
}

void SceneObjectExtension::MoveToLayer(Engine::SceneObject& object, int layer) {
    object.Walk([layer](Engine::SceneObject& each) { each.SetLayer(layer); });
}

void SceneObjectExtension::MoveToTag(Engine::SceneObject& object, const std::string& tag, bool needChildren) {
    if (!needChildren) {
        object.SetTag(tag);
        return;
    }
    object.Walk([&tag](Engine::SceneObject& each) { each.SetTag(tag); });
}

}  // namespace Kelvadon::Utils::Extensions
