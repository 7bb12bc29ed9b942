/*
 * Forwards loads and releases to the asset database of the current runtime.
 */
#include "game/services/resources/AssetSystemResourceProvider.h"

#include "engine/core/Runtime.h"

namespace Kelvadon::Game::ResourceProviders {

namespace {
Engine::AssetDatabase& Database() {
    // Looked up on each call instead of being stored, so the provider follows whichever runtime is
    // current; one must exist at the time of the call.
    return Engine::AssetDatabase::Of(Engine::Runtime::RequireCurrent());
}
}  // namespace

void AssetSystemResourceProvider::Release(Engine::AssetRef& assetReference) {
    // Pass the same reference object that the load went through, since the hold is tied to it.
    Database().ReleaseThrough(assetReference);
}

std::shared_ptr<Engine::AssetLoadOperation> AssetSystemResourceProvider::LoadThrough(
    Engine::AssetRef& assetReference) {
    return Database().LoadThrough(assetReference);
}

std::shared_ptr<Engine::AssetLoadOperation> AssetSystemResourceProvider::LoadByIdentifier(
    const std::string& guid) {
    return Database().RequestLoad(guid);
}

}  // namespace Kelvadon::Game::ResourceProviders
