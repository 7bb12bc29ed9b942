/*
 * Walks trees of scene objects and brings their injectable components together with the right
 * container. An object carrying an ObjectContext ends the walk on its branch, and that context
 * composes the branch itself. Composing installs, queues injections, starts the container and then
 * goes on to the nested contexts, collecting them all in one list. Initialization is a separate,
 * later pass over that list.
 */
#include "engine/di/HierarchyInjector.h"

#include <string>
#include <unordered_set>

#include "engine/core/Scene.h"
#include "engine/di/ConfigurationError.h"
#include "engine/di/Context.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injectable.h"
#include "engine/di/Installer.h"
#include "engine/di/ObjectContext.h"

namespace Engine {

namespace {

struct Found {
    std::vector<IInjectable*> Injectables;
    std::vector<ObjectContext*> Nested;
};

// Gathers an object's components before those of its children. `carriesTheContext` is for a root
// holding the context being composed: without it that context would be found as nested in itself.
// Children always get false, so a context further down still takes over its branch.
void Collect(SceneObject& object, bool carriesTheContext, const std::unordered_set<const void*>& skip,
             Found& found) {
    if (!carriesTheContext) {
        if (ObjectContext* nested = object.GetComponent<ObjectContext>()) {
            found.Nested.push_back(nested);
            return;
        }
    }
    for (const auto& component : object.Components()) {
        if (skip.contains(component.get())) {
            continue;
        }
        if (auto* injectable = dynamic_cast<IInjectable*>(component.get())) {
            found.Injectables.push_back(injectable);
        }
    }
    for (SceneObject* child : object.Children()) {
        Collect(*child, false, skip, found);
    }
}

// Unlike Collect, this also goes below nested contexts, so it covers the whole tree.
void CollectUninjected(const SceneObject& object, std::string& lines) {
    for (const auto& component : object.Components()) {
        const auto* injectable = dynamic_cast<const IInjectable*>(component.get());
        if (injectable != nullptr && !injectable->IsInjected()) {
            if (!lines.empty()) {
                lines += '\n';
            }
            lines += ConfigurationMessage(*component,
                                          "declares injection but was never injected (no context "
                                          "composes its object)");
        }
    }
    for (const SceneObject* child : object.Children()) {
        CollectUninjected(*child, lines);
    }
}

}  // namespace

void HierarchyInjector::RequireInjected(const std::vector<SceneObject*>& roots) {
    std::string lines;
    for (const SceneObject* root : roots) {
        CollectUninjected(*root, lines);
    }
    // All failures are gathered first and thrown as one error, one line per component.
    if (!lines.empty()) {
        throw ConfigurationError(lines);
    }
}

std::vector<Context*> HierarchyInjector::Inject(DiContainer& container, SceneObject& root) {
    Found found;
    // A root with its own ObjectContext counts as nested here: nothing is injected directly and
    // that context composes everything. The contexts returned still have to be passed to
    // Initialize.
    Collect(root, false, {}, found);
    for (IInjectable* injectable : found.Injectables) {
        container.Inject(*injectable);
    }
    std::vector<Context*> composed;
    for (ObjectContext* nested : found.Nested) {
        nested->Compose(container, composed);
    }
    return composed;
}

void HierarchyInjector::Initialize(const std::vector<Context*>& contexts) {
    for (Context* context : contexts) {
        context->Initialize();
    }
}

void HierarchyInjector::Compose(Context& context, const std::vector<SceneObject*>& roots,
                                bool rootsCarryTheContext, const std::vector<InstallerBase*>& installers,
                                std::vector<Context*>& composed) {
    // Added before its nested contexts, so Initialize reaches the outer context first.
    composed.push_back(&context);
    context.Install(installers);
    std::unordered_set<const void*> skip;
    for (InstallerBase* installer : installers) {
        // The cast gives the same Component address that Collect compares with. An installer that
        // is not a component yields null, which excludes no component.
        skip.insert(dynamic_cast<const Component*>(installer));
    }
    Found found;
    for (SceneObject* root : roots) {
        Collect(*root, rootsCarryTheContext, skip, found);
    }
    for (IInjectable* injectable : found.Injectables) {
        // Queued before Start, so the injections run during it, when the bindings installed above
        // are in place.
        context.Container().QueueForInject(*injectable);
    }
    context.Start();
    // Nested contexts come after Start because they build on this context's container.
    for (ObjectContext* nested : found.Nested) {
        nested->Compose(context.Container(), composed);
    }
}

SceneObject& HierarchyInjector::Instantiate(DiContainer& container, const SceneObject& source,
                                            SceneObject* parent, const InstantiateHook& afterInjection) {
    std::vector<Context*> composed;
    SceneObject& clone = Engine::Instantiate(source, parent, [&](SceneObject& built) {
        // Runs inside Engine::Instantiate, so the clone is injected before the hook sees it. The
        // contexts are initialized only after that call has returned; if it throws, they are not
        // initialized.
        composed = Inject(container, built);
        if (afterInjection) {
            afterInjection(built);
        }
    });
    Initialize(composed);
    return clone;
}

SceneObject& HierarchyInjector::Instantiate(DiContainer& container, const SceneObject& source, Scene& scene,
                                            const InstantiateHook& afterInjection) {
    std::vector<Context*> composed;
    // The same order as for a parent object: injection, hook, then initialization once the clone
    // is returned.
    SceneObject& clone = Engine::Instantiate(source, scene, [&](SceneObject& built) {
        composed = Inject(container, built);
        if (afterInjection) {
            afterInjection(built);
        }
    });
    Initialize(composed);
    return clone;
}

}  // namespace Engine
