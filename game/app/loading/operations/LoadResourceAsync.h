#pragma once

#include <string>

#include "engine/core/Runtime.h"
#include "engine/data/AssetDatabase.h"
#include "game/app/loading/IAsyncOperation.h"

namespace Kelvadon::Core::LoadingService::Operations {

// Loads a resource packed with the application by its path; Asset is null when nothing of kind T is there.
template <class T>
class LoadResourceAsync : public IAsyncOperation {
public:
    explicit LoadResourceAsync(std::string path) : _resourcePath(std::move(path)) {}

    Engine::Task<> Execute() override {
        Engine::AssetDatabase& assets = Engine::AssetDatabase::Of(Engine::Runtime::RequireCurrent());
        _asset = co_await assets.LoadResourceAsync<T>(_resourcePath);
    }

    T* Asset() const { return _asset; }

private:
    std::string _resourcePath;
    T* _asset = nullptr;
};

}  // namespace Kelvadon::Core::LoadingService::Operations
