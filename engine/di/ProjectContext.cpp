#include "engine/di/ProjectContext.h"

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/data/DataIssue.h"
#include "engine/di/AssetInstaller.h"
#include "engine/di/ContextRegistry.h"
#include "engine/di/InstallerRegistry.h"
#include "engine/di/ProjectContextDescription.h"

namespace Engine {

ProjectContext::ProjectContext(PrivateTag, Runtime& runtime)
    : _context(std::make_unique<Context>(runtime, Context::Kind::Project, DiContainer::Create(), nullptr,
                                         nullptr, nullptr)) {}

ProjectContext::~ProjectContext() {
    _context->End();
    if (ContextRegistry* registry = _context->GetRuntime().Services().Find<ContextRegistry>()) {
        if (registry->Project() == this) {
            registry->SetProject(nullptr);
        }
    }
}

ProjectContext* ProjectContext::Find(Runtime& runtime) {
    return runtime.Services().Find<ProjectContext>();
}

ProjectContext& ProjectContext::Create(Runtime& runtime, const InstallFunction& install) {
    if (Find(runtime) != nullptr) {
        throw ContainerError("the project context is built twice");
    }
    ContextRegistry& registry = ContextRegistry::Of(runtime);
    auto made = std::make_unique<ProjectContext>(PrivateTag{}, runtime);
    install(made->Container());
    made->GetContext().Start();
    made->GetContext().Initialize();
    ProjectContext& project = runtime.Services().Set<ProjectContext>(std::move(made));
    registry.SetProject(&project);
    return project;
}

ProjectContext& ProjectContext::Create(Runtime& runtime, const ProjectContextDescription& description,
                                       const InstallerRegistry& installers, const AssetLookup& assets) {
    std::vector<DataIssue> issues;
    std::vector<AssetInstaller*> found(description.Installers.size(), nullptr);
    for (std::size_t i = 0; i < description.Installers.size(); ++i) {
        const ProjectContextDescription::Entry& entry = description.Installers[i];
        const std::string path = "$.Installers[" + std::to_string(i) + "]";
        if (!entry.Installer.empty() && !installers.Contains(entry.Installer)) {
            issues.push_back({description.File, path + ".Installer",
                              "no installer is registered as \"" + entry.Installer +
                                  "\"; known: " + installers.NameList()});
        } else if (!entry.Asset.empty()) {
            found[i] = assets ? assets(entry.Asset) : nullptr;
            if (found[i] == nullptr) {
                issues.push_back({description.File, path + ".Asset",
                                  "no installer asset has the identifier \"" + entry.Asset + "\""});
            }
        }
    }
    if (!issues.empty()) {
        throw DataError(std::move(issues));
    }
    return Create(runtime, [&](DiContainer& container) {
        for (std::size_t i = 0; i < description.Installers.size(); ++i) {
            if (found[i] != nullptr) {
                container.Install(*found[i]);
            } else {
                container.Install(installers.Create(description.Installers[i].Installer, container));
            }
        }
    });
}

}  // namespace Engine
