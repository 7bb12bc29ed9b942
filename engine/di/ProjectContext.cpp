/*
 * Builds the root context of a runtime and publishes it as a runtime service. The creation paths
 * lead into each other: CreateFromContent loads the description asset, the description overload
 * checks its entries and wraps them in an install function, and the remaining overload runs that
 * function, starts and initialises the context, and only then publishes it.
 */
#include "engine/di/ProjectContext.h"

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataIssue.h"
#include "engine/di/AssetInstaller.h"
#include "engine/di/ContextRegistry.h"
#include "engine/di/InstallerRegistry.h"
#include "engine/di/ProjectContextDescription.h"

namespace Engine {

// The null arguments are the parent context, the object and the scene, none of which a root
// context has. The constructor is public so that make_unique can call it, with a tag whose type
// name is private.
ProjectContext::ProjectContext(PrivateTag, Runtime& runtime)
    : _context(std::make_unique<Context>(runtime, Context::Kind::Project, DiContainer::Create(), nullptr,
                                         nullptr, nullptr)) {}

ProjectContext::~ProjectContext() {
    _context->End();
    if (ContextRegistry* registry = _context->GetRuntime().Services().Find<ContextRegistry>()) {
        // A context whose installation failed was never published, so it must not clear an entry
        // that is not its own.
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
    // Until initialisation has succeeded the context is held only by this local pointer. If a step
    // throws, it is destroyed and Find still returns null, so Create can be tried again; for the
    // same reason, installers cannot reach it through Find.
    install(made->Container());
    made->GetContext().Start();
    made->GetContext().Initialize();
    ProjectContext& project = runtime.Services().Set<ProjectContext>(std::move(made));
    registry.SetProject(&project);
    return project;
}

ProjectContext& ProjectContext::Create(Runtime& runtime, const ProjectContextDescription& description,
                                       const InstallerRegistry& installers) {
    const AssetDatabase* database = AssetDatabase::Find(runtime);
    // A description that the database does not know has no file, so its identifier stands in for
    // one in the messages.
    const std::string file = database != nullptr && database->Contains(description.Id())
                                 ? database->FileOf(description.Id())
                                 : description.Id();
    std::vector<DataIssue> issues;
    for (std::size_t i = 0; i < description.Installers.size(); ++i) {
        const ProjectContextDescription::Entry& entry = description.Installers[i];
        const std::string path = "$.Fields.Installers[" + std::to_string(i) + "]";
        // The two tests are equal exactly when the entry is wrong: with neither given it is true
        // == true, with both given false == false. A name alone gives false == true and passes.
        if (entry.Installer.empty() == (entry.InstallerAsset == nullptr)) {
            issues.push_back(
                {file, path,
                 "expected exactly one of \"Installer\" (a registered installer name) and \"Asset\" "
                 "(the identifier of an installer asset)"});
        } else if (!entry.Installer.empty() && !installers.Contains(entry.Installer)) {
            issues.push_back({file, path + ".Installer",
                              "no installer is registered as \"" + entry.Installer +
                                  "\"; known: " + installers.NameList()});
        }
    }
    // Issues are collected over the whole list first, so one error reports every bad entry and no
    // installer has run yet.
    if (!issues.empty()) {
        throw DataError(std::move(issues));
    }
    // Capturing by reference is sound because the called overload runs the function before it
    // returns and does not keep it.
    return Create(runtime, [&](DiContainer& container) {
        for (const ProjectContextDescription::Entry& entry : description.Installers) {
            if (entry.InstallerAsset != nullptr) {
                container.Install(*entry.InstallerAsset);
            } else {
                // Each named installer is created only when its turn comes, so it can be injected
                // with what earlier entries have bound.
                container.Install(installers.Create(entry.Installer, container));
            }
        }
    });
}

ProjectContext& ProjectContext::CreateFromContent(Runtime& runtime, const InstallerRegistry& installers) {
    AssetDatabase& database = AssetDatabase::Of(runtime);
    const std::string* id = database.ResourceId(ProjectContextDescription::kResourcePath);
    if (id == nullptr) {
        throw DataError(
            DataIssue{database.DisplayPath("resources"), "$",
                      "expected the project context's description, a ProjectContextDescription asset "
                      "at resources/ProjectContext.asset.json"});
    }
    return Create(runtime, database.LoadAsset<ProjectContextDescription>(*id), installers);
}

}  // namespace Engine
