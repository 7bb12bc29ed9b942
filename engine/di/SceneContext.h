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

// The context of a scene: a component of one of the scene's root objects. When the scene manager has
// built the scene's objects, the context is composed below the project context (when there is one) and
// every object of the scene is injected from it (see Context for the order); it is initialised once the
// objects had their creation calls and ends when the scene unloads.
class SceneContext : public Behaviour {
public:
    SceneContext();
    ~SceneContext() override;

    // Designer fields: installer assets, run first, then installer components of this scene, in order.
    std::vector<AssetInstaller*> AssetInstallers;
    std::vector<Ref<ComponentInstaller>> Installers;

    static void Describe(Schema<SceneContext>& schema);

    Context* GetContext() const { return _context.get(); }
    DiContainer& Container() const;

    // Composes the context below `parent` (none: a context of its own); appends the contexts composed.
    void Compose(Context* parent, std::vector<Context*>& composed);

protected:
    void OnDestroyed() override;

private:
    std::unique_ptr<Context> _context;
};

}  // namespace Engine
