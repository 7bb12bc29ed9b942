#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/di/Context.h"

namespace Engine {

class AssetInstaller;
class InstallerRegistry;
class Runtime;
struct ProjectContextDescription;

// The project context: the root of the tree of contexts, built once per runtime when the application
// starts, before the first scene's objects are injected; it lives until the runtime ends (a runtime
// service). Every scene context is its child, so everything bound here is visible everywhere.
class ProjectContext {
    struct PrivateTag {};

public:
    using InstallFunction = std::function<void(DiContainer&)>;
    // Finds an installer asset by its identifier; none when there is no such asset.
    using AssetLookup = std::function<AssetInstaller*(std::string_view identifier)>;

    // Builds the project context: `install` fills its container, which is then started (eager services
    // in binding order) and initialised. Fails when the runtime has one already.
    static ProjectContext& Create(Runtime& runtime, const InstallFunction& install);
    // Builds it from a content description: its entries are checked first (an unknown installer name or
    // asset fails with a DataError naming the entry, and nothing is installed), then run in order.
    static ProjectContext& Create(Runtime& runtime, const ProjectContextDescription& description,
                                  const InstallerRegistry& installers, const AssetLookup& assets);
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
