#pragma once

#include <functional>
#include <memory>

#include "engine/di/Context.h"

namespace Engine {

class InstallerRegistry;
class Runtime;
class ProjectContextDescription;

// The project context: the root of the tree of contexts, built once per runtime when the application
// starts, before the first scene's objects are injected; it lives until the runtime ends (a runtime
// service). Every scene context is its child, so everything bound here is visible everywhere.
class ProjectContext {
    struct PrivateTag {};

public:
    using InstallFunction = std::function<void(DiContainer&)>;

    // Builds the project context: `install` fills its container, which is then started (eager services
    // in binding order) and initialised. Fails when the runtime has one already.
    static ProjectContext& Create(Runtime& runtime, const InstallFunction& install);
    // Builds it from a description: its entries are checked first (an entry naming no registered installer,
    // or not exactly one of an installer and an asset, fails with a DataError naming the entry, and nothing
    // is installed), then run in order.
    static ProjectContext& Create(Runtime& runtime, const ProjectContextDescription& description,
                                  const InstallerRegistry& installers);
    // Builds it from the content's description, the asset at the resource path "ProjectContext".
    static ProjectContext& CreateFromContent(Runtime& runtime, const InstallerRegistry& installers);
    static ProjectContext* Find(Runtime& runtime);

    ProjectContext(PrivateTag, Runtime& runtime);
    ~ProjectContext();
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    Context& GetContext() { return *_context; }
    DiContainer& Container() { return _context->Container(); }

private:
    std::unique_ptr<Context> _context;
};

}  // namespace Engine
