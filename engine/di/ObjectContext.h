#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "engine/di/AssetInstaller.h"
#include "engine/di/ComponentInstaller.h"

namespace Engine {

class Context;
class DiContainer;

// An object that carries a context of its own (an enemy, a turret, a level): its subtree is injected from
// its own container, a child of the container of the nearest context above, filled by its installers.
// The context is composed when the hierarchy around it is injected (a scene with a scene context, or an
// instantiation through a container) and ends when its object is destroyed, or with the context above.
// A copy (a clone of a template) keeps the installer lists and starts uncomposed.
class ObjectContext : public Behaviour {
public:
    ObjectContext();
    ~ObjectContext() override;

    // Designer fields: installer assets, run first, then installer components of this hierarchy, in order.
    std::vector<AssetInstaller*> AssetInstallers;
    std::vector<Ref<ComponentInstaller>> Installers;

    // The composed context, or none yet.
    static void Describe(Schema<ObjectContext>& schema);

    Context* GetContext() const { return _context.get(); }
    DiContainer& Container() const;

    // Composes the context below `parent` (the container injecting the hierarchy); appends the contexts
    // composed, this one first.
    void Compose(DiContainer& parent, std::vector<Context*>& composed);

protected:
    void OnDestroyed() override;

private:
    std::unique_ptr<Context> _context;
};

}  // namespace Engine
