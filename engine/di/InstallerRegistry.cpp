/*
 * Keeps a table from names to functions that build an installer in a given container, so text in a
 * content description can be turned into an installer. Duplicate, empty and unknown names all end
 * in a ContainerError.
 */
#include "engine/di/InstallerRegistry.h"

namespace Engine {

void InstallerRegistry::Add(std::string name, std::function<InstallerBase&(DiContainer&)> maker) {
    if (name.empty()) {
        throw ContainerError("an installer is registered without a name");
    }
    if (_makers.contains(name)) {
        throw ContainerError("the installer name \"" + name + "\" is registered twice");
    }
    // The duplicate check above matters because emplace leaves an existing entry as it is and
    // would silently drop the second maker.
    _makers.emplace(std::move(name), std::move(maker));
}

InstallerBase& InstallerRegistry::Create(std::string_view name, DiContainer& container) const {
    auto found = _makers.find(name);
    if (found == _makers.end()) {
        throw ContainerError("no installer is registered as \"" + std::string(name) +
                             "\"; known: " + NameList());
    }
    return found->second(container);
}

std::string InstallerRegistry::NameList() const {
    std::string text;
    for (const auto& [name, maker] : _makers) {
        if (!text.empty()) {
            text += ", ";
        }
        text += '"' + name + '"';
    }
    return text.empty() ? "none" : text;
}

}  // namespace Engine
