#pragma once

#include <memory>
#include <vector>

#include "game/app/loading/IAsyncOperation.h"
#include "game/app/loading/LoadingViewType.h"

namespace Kelvadon::Core::LoadingService {

using AsyncOperations = std::vector<std::shared_ptr<IAsyncOperation>>;

// Runs ordered loading steps one after another behind a loading view.
class ILoadingService {
public:
    virtual ~ILoadingService() = default;
    // Starts a run and returns at once: the caller learns nothing of its progress, end or failure.
    virtual void Execute(AsyncOperations asyncOperation, LoadingViewType type) = 0;
};

}  // namespace Kelvadon::Core::LoadingService
