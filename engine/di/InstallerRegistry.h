#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"

namespace Engine {

// Plain installer types by the names that content descriptions use for them. The launcher registers the
// game's installers; a description then names them ("ProjectInstaller").
class InstallerRegistry {
public:
    template <class TInstaller>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<InstallerBase, TInstaller>, "only installer types can be registered");
        Add(std::move(name),
            [](DiContainer& container) -> InstallerBase& { return container.Instantiate<TInstaller>(); });
    }

    bool Contains(std::string_view name) const { return _makers.find(name) != _makers.end(); }
    // Creates the installer through the container (injected, owned by it); fails for an unknown name.
    InstallerBase& Create(std::string_view name, DiContainer& container) const;
    // The registered names in alphabetical order, quoted and separated by commas (for messages).
    std::string NameList() const;

private:
    void Add(std::string name, std::function<InstallerBase&(DiContainer&)> maker);

    std::map<std::string, std::function<InstallerBase&(DiContainer&)>, std::less<>> _makers;
};

}  // namespace Engine
