#pragma once

#include "engine/di/Deps.h"
#include "game/services/resources/IResourceProvider.h"

namespace Kelvadon::Game::ResourceProviders {

// The resource provider on the asset database of the current runtime. It keeps no state: what is loaded
// and who holds it is the database's business.
class AssetSystemResourceProvider final : public IResourceProvider {
public:
    using Implements = Engine::Interfaces<IResourceProvider>;

    void Release(Engine::AssetRef& assetReference) override;

protected:
    std::shared_ptr<Engine::AssetLoadOperation> LoadThrough(Engine::AssetRef& assetReference) override;
    std::shared_ptr<Engine::AssetLoadOperation> LoadByIdentifier(const std::string& guid) override;
};

}  // namespace Kelvadon::Game::ResourceProviders
