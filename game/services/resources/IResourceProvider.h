#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetLoadOperation.h"
#include "engine/data/AssetRef.h"

namespace Kelvadon::Game::ResourceProviders {

// Loads the designer assets that are not part of a scene, asynchronously, and releases what was loaded
// through a reference. Its operations, in order:
//   1. LoadAssetAsync<T>(AssetRef&)       the component T on the object template the reference names
//   2. LoadAssetAsync<T>(TemplateRef<T>&) the same, for a typed reference (level templates)
//   3. LoadAssetAsync<T>(guid)            the asset T with that identifier (currencies)
//   4. Release(AssetRef&)                 releases what was loaded through that reference
// A load the asset system cannot perform (no asset under the identifier, an asset of another type) fails
// the task with the asset system's error; a template whose root carries no T gives null.
class IResourceProvider {
public:
    virtual ~IResourceProvider() = default;

    template <class T>
    Engine::Task<T*> LoadAssetAsync(Engine::AssetRef& assetReference) {
        return Engine::AssetDatabase::ResultOf<T>(LoadThrough(assetReference));
    }

    template <class T>
    Engine::Task<T*> LoadAssetAsync(Engine::TemplateRef<T>& assetReference) {
        return Engine::AssetDatabase::ResultOf<T>(LoadThrough(assetReference));
    }

    template <class T>
    Engine::Task<T*> LoadAssetAsync(const std::string& guid) {
        return Engine::AssetDatabase::ResultOf<T>(LoadByIdentifier(guid));
    }

    virtual void Release(Engine::AssetRef& assetReference) = 0;

protected:
    // The asset system's load through a reference (which then holds it until Release) and by identifier
    // alone (never released); each completes at once when the asset is loaded, otherwise on a later frame.
    virtual std::shared_ptr<Engine::AssetLoadOperation> LoadThrough(Engine::AssetRef& assetReference) = 0;
    virtual std::shared_ptr<Engine::AssetLoadOperation> LoadByIdentifier(const std::string& guid) = 0;
};

}  // namespace Kelvadon::Game::ResourceProviders
